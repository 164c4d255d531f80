/*
 * Implements a framed dialog with a title, wrapped body text, a footer and up to two
 * DialogButtons. The buttons are separate widgets: the dialog adds them to its manager, removes
 * them, stacks them above itself and lays them out whenever it is resized. The dialog is the
 * buttons' listener: it records answer and passes the events to the application's dialog listener.
 * MeasureHeight and Draw use the same vertical order and gaps. A left-button drag moves the
 * dialog, kept near the screen. AwaitAnswer runs the application's message pump for the dialog's
 * id, then returns answer.
 */
#include "framework/widgets/Dialog.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/platform/AppServices.h"
#include "framework/platform/CursorKind.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetServices.h"

#include <algorithm>

namespace Vexo
{

namespace
{

// How far a dragged dialog may be pushed past an edge of the screen.
constexpr int kDragOverhang = 8;
// Between the body and the footer, and between the text and the buttons.
constexpr int kSectionGap = 8;

} // namespace

Dialog::Dialog(Image* frame, Image* buttonFrame, int dialogId, bool modal, const std::string& titleText,
               const std::string& bodyText, const std::string& footerText, int layout)
    : frameImage(frame), buttonFrameImage(buttonFrame), title(titleText), footer(footerText), body(bodyText),
      buttonLayout(layout), id(dialogId), isModal(modal)
{
    // The frame has rounded, partly transparent edges: what lies beneath is redrawn with it.
    hasAlpha = true;
    hasTransparencies = true;
    colors = {
        Color(255, 255, 255), // header text
        Color(255, 255, 0),   // body text
        Color(255, 255, 255), // footer text
        Color(255, 255, 255), // button label
        Color(255, 255, 255), // button label under the mouse
    };

    const char* firstLabel = nullptr;
    const char* secondLabel = nullptr;
    // YesNo and OkCancel make two buttons. FooterButton makes one button labelled with the footer,
    // and the footer is then not drawn as text. Any other layout makes no buttons.
    switch (buttonLayout)
    {
    case kYesNo:
        firstLabel = "YES";
        secondLabel = "NO";
        break;
    case kOkCancel:
        firstLabel = "OK";
        secondLabel = "CANCEL";
        break;
    case kFooterButton:
        firstLabel = "";
        break;
    default:
        break;
    }
    if (firstLabel != nullptr)
    {
        // Button ids are the dialog id plus a fixed offset, which is how IsOwnButton and
        // OnButtonClick recognise them.
        firstButton = std::make_unique<DialogButton>(buttonFrameImage, id + kFirstButtonOffset, this);
        firstButton->label = buttonLayout == kFooterButton ? footer : firstLabel;
    }
    if (secondLabel != nullptr)
    {
        secondButton = std::make_unique<DialogButton>(buttonFrameImage, id + kSecondButtonOffset, this);
        secondButton->label = secondLabel;
    }
}

Dialog::~Dialog()
{
    // Through this class's OnRemoved, so that the buttons leave with the dialog.
    if (manager != nullptr && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

// [SECTION] Fonts and measuring

void Dialog::SetButtonsFont(const Font* font)
{
    if (firstButton)
        firstButton->SetFont(font);
    if (secondButton)
        secondButton->SetFont(font);
}

void Dialog::SetTitleFont(const Font* font)
{
    titleFont = font != nullptr ? font->Duplicate() : nullptr;
}

void Dialog::SetBodyFont(const Font* font)
{
    bodyFont = font != nullptr ? font->Duplicate() : nullptr;
}

void Dialog::EnsureFonts()
{
    // Default fonts of 14 and 12 points, created on first use. MeasureHeight and Draw call this
    // before using either font.
    if (titleFont == nullptr)
        titleFont = CreateDefaultFont(14);
    if (bodyFont == nullptr)
        bodyFont = CreateDefaultFont(12);
}

int Dialog::MeasureHeight(int atWidth)
{
    EnsureFonts();
    const Insets& fm = frameMargins;
    const Insets& cm = contentMargins;
    // Example: frame and content margins of 10 at top and bottom give 40. A title with height 18
    // and padding 2 adds 16. With no body or footer, a 30-pixel button frame adds 8 + 30 + 8, for
    // 102 in all.
    int h = cm.top + cm.bottom + fm.top + fm.bottom;
    bool gap = false;
    if (!title.empty())
    {
        h += titleFont->GetHeight() - titleFont->GetAscentPadding();
        gap = true;
    }
    if (!body.empty())
    {
        if (gap)
            h += titleGap;
        Graphics measure;
        measure.SetFont(bodyFont.get());
        // The 4 matches Draw's two-pixel inset on each side, so the measured and drawn wrapping
        // agree.
        h += MeasureWrappedText(&measure, atWidth - cm.right - cm.left - fm.right - fm.left - 4, body,
                                bodyFont->GetLineSpacing() + bodyLineGap);
        gap = true;
    }
    // The footer counts only when it is drawn as text and not as the button label.
    if (!footer.empty() && buttonLayout != kFooterButton)
    {
        if (gap)
            h += kSectionGap;
        h += titleFont->GetLineSpacing();
        gap = true;
    }
    if (firstButton)
    {
        if (gap)
            h += kSectionGap;
        // The button height comes from its frame image, and a gap follows below it.
        h += (firstButton->frameImage != nullptr ? firstButton->frameImage->GetHeight() : 0) + kSectionGap;
    }
    return h;
}

int Dialog::AwaitAnswer(bool closeAfter)
{
    AppServices* app = GetAppServices();
    // Without application services, the current answer is returned at once.
    if (app == nullptr)
        return answer;
    app->PumpMessages(id);
    // The answer is read before CloseDialog runs.
    const int result = answer;
    if (closeAfter)
        app->CloseDialog(id);
    return result;
}

// [SECTION] Parts and layout

void Dialog::OnAdded(WidgetManager* newManager)
{
    Widget::OnAdded(newManager);
    // No manager means nowhere to add the buttons.
    if (newManager == nullptr)
        return;
    if (firstButton)
        newManager->AddWidget(firstButton.get());
    if (secondButton)
        newManager->AddWidget(secondButton.get());
}

void Dialog::OnRemoved(WidgetManager* oldManager)
{
    Widget::OnRemoved(oldManager);
    if (oldManager == nullptr)
        return;
    if (firstButton)
        oldManager->RemoveWidget(firstButton.get());
    if (secondButton)
        oldManager->RemoveWidget(secondButton.get());
}

void Dialog::OnReordered()
{
    if (manager == nullptr)
        return;
    Widget* previous = this;
    // Stacks the buttons in the order dialog, first, second, so the buttons draw in front of the
    // dialog.
    for (DialogButton* button : {firstButton.get(), secondButton.get()})
    {
        if (button != nullptr)
        {
            manager->PlaceAbove(button, previous);
            previous = button;
        }
    }
}

void Dialog::SetPaletteEntry(int index, const Color& color)
{
    Widget::SetPaletteEntry(index, color);
    if (index != kButtonColor && index != kButtonOverColor)
        return;
    // Only the two button entries are passed on, mapped to the buttons' label and over colours.
    const int buttonEntry = index == kButtonColor ? ButtonWidget::kLabelColor : ButtonWidget::kLabelOverColor;
    if (firstButton)
        firstButton->SetPaletteEntry(buttonEntry, color);
    if (secondButton)
        secondButton->SetPaletteEntry(buttonEntry, color);
}

void Dialog::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Widget::Resize(newX, newY, newWidth, newHeight);
    LayoutButtons();
}

void Dialog::LayoutButtons()
{
    if (!firstButton)
        return;
    const Insets& fm = frameMargins;
    const Insets& cm = contentMargins;
    const int buttonHeight = firstButton->frameImage != nullptr ? firstButton->frameImage->GetHeight() : 0;
    // Buttons sit at the bottom, inside the margins. The dialog's x and y are added because the
    // buttons are separate widgets in the manager.
    const int buttonY = y + height - cm.bottom - fm.bottom - buttonHeight;
    if (secondButton)
    {
        // Example: width 300, frame and content margins of 10 on each side, side margin 20 and gap
        // 10 give (300 - 40 - 40 - 10) / 2 = 105. The second button starts at x + 40 + 105 + 10 =
        // x + 155.
        const int buttonWidth =
            (width - cm.right - fm.right - 2 * buttonSideMargin - buttonGap - cm.left - fm.left) / 2;
        const int firstX = x + buttonSideMargin + cm.left + fm.left;
        firstButton->Resize(firstX, buttonY, buttonWidth, buttonHeight);
        secondButton->Resize(firstX + buttonWidth + buttonGap, buttonY, buttonWidth, buttonHeight);
    }
    else
    {
        // A single button spans the full width inside the margins.
        firstButton->Resize(x + fm.left + cm.left, buttonY, width - cm.right - fm.right - fm.left - cm.left,
                            buttonHeight);
    }
}

// [SECTION] Drawing

void Dialog::Draw(Graphics* g)
{
    EnsureFonts();
    const Insets& fm = frameMargins;
    const Insets& cm = contentMargins;
    if (frameImage != nullptr)
        g->DrawImageFrame(frameImage,
                          Rect(fm.left, fm.top, width - fm.left - fm.right, height - fm.top - fm.bottom));

    int ty = cm.top + fm.top;
    if (!title.empty())
    {
        // Moves down to the title's text line before drawing the centred title.
        ty += titleFont->GetAscent() - titleFont->GetAscentPadding();
        g->SetFont(titleFont.get());
        g->SetColor(GetPaletteEntry(kHeaderColor));
        DrawCentredText(g, ty, title);
        // Then moves past the rest of the title's height plus titleGap.
        ty += titleFont->GetHeight() - titleFont->GetAscent() + titleGap;
    }

    g->SetFont(bodyFont.get());
    g->SetColor(GetPaletteEntry(kBodyColor));
    // DrawWrappedText returns the height it used, which moves ty down to the footer.
    ty += DrawWrappedText(
        g, Rect(cm.left + fm.left + 2, ty, width - cm.right - cm.left - fm.left - fm.right - 4, 0), body,
        bodyFont->GetLineSpacing() + bodyLineGap, bodyJustify);

    if (!footer.empty() && buttonLayout != kFooterButton)
    {
        ty += titleFont->GetLineSpacing() + kSectionGap;
        g->SetFont(titleFont.get());
        g->SetColor(GetPaletteEntry(kFooterColor));
        DrawCentredText(g, ty, footer);
    }
    // The buttons draw themselves: they are separate widgets in front of the dialog.
}

void Dialog::Update()
{
    Widget::Update();
}

// [SECTION] Dragging

void Dialog::MouseDown(int mx, int my, int code)
{
    // Only the left button (code 1) starts a drag.
    if (code == 1)
    {
        SetAppCursor(CURSOR_DRAGGING);
        dragging = true;
        holdX = mx;
        holdY = my;
    }
    Widget::MouseDown(mx, my, code);
}

void Dialog::MouseDrag(int mx, int my)
{
    if (!dragging)
        return;
    // Screen size comes from the manager, then from the application, then defaults to 640 by 480.
    int screenWidth = manager != nullptr ? manager->GetWidth() : 0;
    int screenHeight = manager != nullptr ? manager->GetHeight() : 0;
    if (screenWidth <= 0 || screenHeight <= 0)
    {
        const AppServices* app = GetAppServices();
        screenWidth = app != nullptr ? app->ScreenWidth() : 640;
        screenHeight = app != nullptr ? app->ScreenHeight() : 480;
    }

    int newX = x + mx - holdX;
    int newY = y + my - holdY;
    // Example: screen 640, width 200 and newX 460 give 660 > 648, so newX becomes 448.
    if (newX < -kDragOverhang)
        newX = -kDragOverhang;
    else if (newX + width > screenWidth + kDragOverhang)
        newX = screenWidth - width + kDragOverhang;
    if (newY < -kDragOverhang)
        newY = -kDragOverhang;
    else if (newY + height > screenHeight + kDragOverhang)
        newY = screenHeight - height + kDragOverhang;

    // The hold point follows the clamped position, and stays on the dialog.
    holdX = mx + x - newX;
    holdY = my + y - newY;
    // Keeps the hold point between 8 and the size minus 9 on each axis.
    holdX = std::max(kDragOverhang, std::min(holdX, width - 9));
    holdY = std::max(kDragOverhang, std::min(holdY, height - 9));
    Move(newX, newY);
}

void Dialog::MouseUp(int mx, int my)
{
    if (dragging)
    {
        // The pointer cursor returns only if a drag was running.
        SetAppCursor(CURSOR_POINTER);
        dragging = false;
    }
    Widget::MouseUp(mx, my);
}

// [SECTION] Buttons

void Dialog::OnButtonPress(int buttonId)
{
    AppServices* app = GetAppServices();
    // Only this dialog's buttons are passed on to the application.
    if (IsOwnButton(buttonId) && app != nullptr)
        app->DialogButtonListener().OnButtonPress(buttonId);
}

void Dialog::OnButtonClick(int buttonId)
{
    if (!IsOwnButton(buttonId))
        return;
    // The first button answers 1 and the second answers 0.
    answer = buttonId == id + kFirstButtonOffset ? 1 : 0;
    if (AppServices* app = GetAppServices())
        app->DialogButtonListener().OnButtonClick(buttonId);
}

void Dialog::OnButtonHeld(int buttonId)
{
    AppServices* app = GetAppServices();
    // Held steps of this dialog's own buttons go on to the application as well.
    if (IsOwnButton(buttonId) && app != nullptr)
        app->DialogButtonListener().OnButtonHeld(buttonId);
}

} // namespace Vexo
