#pragma once

// The framework's movable message box: a frame image drawn as a resizable 3 x 3 frame, an
// optional centred header line, word-wrapped body text, an optional centred footer line and
// zero, one or two DialogButtons along the bottom edge. The buttons are separate widgets that
// the dialog adds to and removes from its manager together with itself and keeps directly in
// front of itself.
//
// Dialogs are registered with the application under an int id (RegisterDialog, CloseDialog,
// FindDialog). The answer is -1 while the dialog is open and unanswered, 1 after its first
// (YES / OK) button, 0 after its second (NO / CANCEL) button or when it is closed unanswered.
// A modal dialog becomes the widget manager's modal floor. The dialog never closes itself:
// whoever handles the click calls CloseDialog.
//
// The dialog is also the listener of its own buttons, whose ids are id + 2000 (first) and
// id + 3000 (second); presses, clicks and holds are passed on to the application. Other ids
// are ignored.
//
// A single left press on the dialog's own area drags it; it can be pushed at most 8 pixels
// past any edge of the screen.

#include "framework/text/Font.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Widget.h"

#include <memory>
#include <string>

namespace Vexo
{

class Image;

class Dialog : public Widget, public ButtonListener
{
public:
    static constexpr int kFirstButtonOffset = 2000;  // YES or OK
    static constexpr int kSecondButtonOffset = 3000; // NO or CANCEL

    // buttonLayout values
    static constexpr int kNoButtons = 0;
    static constexpr int kYesNo = 1;
    static constexpr int kOkCancel = 2;
    static constexpr int kFooterButton = 3; // one button labelled with the footer text

    // Palette entries
    static constexpr int kHeaderColor = 0;     // (255, 255, 255)
    static constexpr int kBodyColor = 1;       // (255, 255, 0)
    static constexpr int kFooterColor = 2;     // (255, 255, 255)
    static constexpr int kButtonColor = 3;     // (255, 255, 255), both buttons' entry 0
    static constexpr int kButtonOverColor = 4; // (255, 255, 255), both buttons' entry 1

    // The images are not owned. Layouts other than 0 to 3 get no buttons.
    Dialog(Image* frameImage, Image* buttonFrameImage, int dialogId, bool modal, const std::string& title,
           const std::string& body, const std::string& footer, int buttonLayout);
    ~Dialog() override;

    // Each button keeps its own duplicate.
    void SetButtonsFont(const Font* font);
    // The dialog keeps a duplicate; the previous one is destroyed.
    void SetTitleFont(const Font* font);
    void SetBodyFont(const Font* font);
    // The height the dialog needs at this width with its current texts and fonts (the default
    // fonts are created first when none were set).
    int MeasureHeight(int atWidth);
    bool IsModalDialog() const { return isModal; }
    // Runs the application's message pump until the dialog is answered (or the program
    // shuts down); then closes the dialog when closeAfter is set. Returns the answer.
    // Without an application it returns the answer at once.
    int AwaitAnswer(bool closeAfter);

    DialogButton* GetFirstButton() const { return firstButton.get(); }
    DialogButton* GetSecondButton() const { return secondButton.get(); }
    Font* GetTitleFont() const { return titleFont.get(); }
    Font* GetBodyFont() const { return bodyFont.get(); }

    void OnAdded(WidgetManager* newManager) override;
    void OnRemoved(WidgetManager* oldManager) override;
    void OnReordered() override;
    void SetPaletteEntry(int index, const Color& color) override;
    using Widget::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Draw(Graphics* g) override;
    void Update() override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int code) override;
    void MouseDrag(int mx, int my) override;
    using Widget::MouseUp;
    void MouseUp(int mx, int my) override;

    // ButtonListener, for the dialog's own buttons.
    using ButtonListener::OnButtonPress;
    void OnButtonPress(int buttonId) override;
    void OnButtonClick(int buttonId) override;
    void OnButtonHeld(int buttonId) override;

    Image* frameImage = nullptr;           // not owned
    Image* buttonFrameImage = nullptr;     // not owned
    std::string title;                     // one centred line at the top
    std::string footer;                    // one centred line under the body; layout 3: the button's label
    std::string body;                      // word-wrapped
    int buttonLayout = 0;                  // kNoButtons, kYesNo, kOkCancel or kFooterButton
    int bodyJustify = 0;                   // justification of the body (WidgetText.h)
    int bodyLineGap = 0;                   // added to the body font's line spacing
    Insets frameMargins;                   // the frame is drawn this far inside the rectangle
    Insets contentMargins{24, 24, 24, 24}; // text and buttons stay this far inside the frame
    int titleGap = 10;                     // between the header line and the body
    bool dragging = false;                 // a drag is in progress
    int holdX = 0;                         // where inside the dialog the mouse holds it
    int holdY = 0;
    int id = 0; // the dialog's id in the application's table
    bool isModal = false;
    int answer = -1;          // -1 open and unanswered, 1 first button, 0 second or closed
    int buttonGap = 8;        // between the two buttons
    int buttonSideMargin = 0; // extra inset of the buttons at the left and right

protected:
    bool IsOwnButton(int buttonId) const
    {
        return buttonId == id + kFirstButtonOffset || buttonId == id + kSecondButtonOffset;
    }
    // Creates the default header (14 points) and body (12 points) fonts when none were set.
    void EnsureFonts();
    // Places the buttons along the bottom edge (manager coordinates: they are siblings).
    void LayoutButtons();

    std::unique_ptr<DialogButton> firstButton;  // id + 2000; null in layout 0
    std::unique_ptr<DialogButton> secondButton; // id + 3000; layouts 1 and 2 only
    std::unique_ptr<Font> titleFont;            // header and footer
    std::unique_ptr<Font> bodyFont;
};

} // namespace Vexo
