#pragma once

// The game's yes/no question box (dialog id 32): a header, the question, and a green YES and a
// red NO GameButton. The buttons report to the listener the caller gives, which closes the box
// itself (CloseDialog(32)) when it has its answer.

#include "framework/widgets/Dialog.h"
#include "game/screens/DialogParts.h"
#include "game/screens/GameButton.h"

#include <memory>
#include <string>

namespace IronBarrage
{

class GameApp;

class ConfirmDialog : public Vexo::Dialog
{
public:
    static constexpr int kDialogId = 32;
    static constexpr int kDefaultYesId = 33;
    static constexpr int kDefaultNoId = 34;

    // Centred on the screen. A yesId or noId of 0 stands for 33 or 34. The listener is not owned.
    ConfirmDialog(GameApp* gameApp, Vexo::ButtonListener* listener, const std::string& header,
                  const std::string& lines, int dialogWidth, int dialogHeight, int yesId, int noId);
    ~ConfirmDialog() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    using Vexo::Dialog::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;

    GameButton* GetYesButton() const { return yesButton.get(); }
    GameButton* GetNoButton() const { return noButton.get(); }

    GameApp* app; // not owned

private:
    std::unique_ptr<GameButton> yesButton;
    std::unique_ptr<GameButton> noButton;
    DialogParts parts;
};

} // namespace IronBarrage
