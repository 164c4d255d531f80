#pragma once

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

#include <string>

namespace Vexo
{

class Image;

// A message box registered with the application under an int id (RegisterDialog,
// CloseDialog, FindDialog). The answer is -1 while the dialog is open and unanswered,
// 1 after its first (YES / OK) button, 0 after its second (NO / CANCEL) button or when it
// is closed unanswered. A modal dialog becomes the widget manager's modal floor.
//
// The dialog is also the listener of its own buttons, whose ids are id + 2000 (first) and
// id + 3000 (second); other ids are ignored.
class Dialog : public Widget, public ButtonListener
{
public:
    static constexpr int kFirstButtonOffset = 2000;  // YES or OK
    static constexpr int kSecondButtonOffset = 3000; // NO or CANCEL

    // buttonLayout: 0 none, 1 YES and NO, 2 OK and CANCEL, 3 one button labelled footer.
    // The images are not owned.
    Dialog(Image* frameImage, Image* buttonFrameImage, int dialogId, bool modal, const std::string& title,
           const std::string& body, const std::string& footer, int buttonLayout);
    ~Dialog() override;

    bool IsModalDialog() const { return isModal; }
    // Runs the application's message pump until the dialog is answered (or the program
    // shuts down); then closes the dialog when closeAfter is set. Returns the answer.
    // Without an application it returns the answer at once.
    int AwaitAnswer(bool closeAfter);

    // ButtonListener: answers for the dialog's own buttons and passes them on to the
    // application.
    void OnButtonPress(int buttonId) override;
    void OnButtonClick(int buttonId) override;
    void OnButtonHeld(int buttonId) override;
    using ButtonListener::OnButtonPress;

    Image* frameImage = nullptr;       // not owned
    Image* buttonFrameImage = nullptr; // not owned
    std::string title;
    std::string footer;
    std::string body;
    int buttonLayout = 0;
    int id = 0; // the dialog's id in the application's table
    bool isModal = false;
    int answer = -1; // -1 open and unanswered, 1 first button, 0 second button or closed

protected:
    bool IsOwnButton(int buttonId) const
    {
        return buttonId == id + kFirstButtonOffset || buttonId == id + kSecondButtonOffset;
    }
};

} // namespace Vexo
