#pragma once

// The game's notice box (dialog id 31): a header, the text and a green OK GameButton that
// closes the box. Opening another notice replaces the one that is open.

#include "framework/widgets/Dialog.h"
#include "game/screens/DialogParts.h"
#include "game/screens/GameButton.h"

#include <functional>
#include <memory>
#include <string>

namespace IronBarrage
{

class GameApp;

class MessageDialog : public Vexo::Dialog
{
public:
    static constexpr int kDialogId = 31;
    static constexpr int kOkId = 0;

    // Centred on the screen.
    MessageDialog(GameApp* gameApp, int dialogWidth, int dialogHeight, const std::string& header,
                  const std::string& lines);
    ~MessageDialog() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    using Vexo::Dialog::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;

    // The OK button: "buttondown" on the press; "buttonup" and closing on the click.
    using Vexo::Dialog::OnButtonPress;
    void OnButtonPress(int buttonId) override;
    void OnButtonClick(int buttonId) override;

    GameButton* GetOkButton() const { return okButton.get(); }

    GameApp* app; // not owned
    // Runs after OK has closed the box (for example to give the keyboard focus back to the
    // field the notice is about). It must not rely on anything the box could outlive.
    std::function<void()> onClosed;

private:
    std::unique_ptr<GameButton> okButton;
    DialogParts parts;
};

} // namespace IronBarrage
