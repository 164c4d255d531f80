#include "framework/widgets/Dialog.h"

#include "framework/app/VexoAppBase.h"

namespace Vexo
{

Dialog::Dialog(Image* frame, Image* buttonFrame, int dialogId, bool modal, const std::string& titleText,
               const std::string& bodyText, const std::string& footerText, int layout)
    : frameImage(frame), buttonFrameImage(buttonFrame), title(titleText), footer(footerText), body(bodyText),
      buttonLayout(layout), id(dialogId), isModal(modal)
{
    // The frame has rounded, partly transparent edges: what lies beneath is redrawn with it.
    hasAlpha = true;
    hasTransparencies = true;
    colors = {
        Color(255, 255, 255), // 0 header text
        Color(255, 255, 0),   // 1 body text
        Color(255, 255, 255), // 2 footer text
        Color(255, 255, 255), // 3 button label
        Color(255, 255, 255), // 4 button label under the mouse
    };
}

Dialog::~Dialog() = default;

int Dialog::AwaitAnswer(bool closeAfter)
{
    if (gVexoApp == nullptr)
        return answer;
    gVexoApp->PumpMessages(id);
    const int result = answer;
    if (closeAfter)
        gVexoApp->CloseDialog(id);
    return result;
}

void Dialog::OnButtonPress(int buttonId)
{
    if (IsOwnButton(buttonId) && gVexoApp != nullptr)
        gVexoApp->OnButtonPress(buttonId);
}

void Dialog::OnButtonClick(int buttonId)
{
    if (!IsOwnButton(buttonId))
        return;
    answer = buttonId == id + kFirstButtonOffset ? 1 : 0;
    if (gVexoApp != nullptr)
        gVexoApp->OnButtonClick(buttonId);
}

void Dialog::OnButtonHeld(int buttonId)
{
    if (IsOwnButton(buttonId) && gVexoApp != nullptr)
        gVexoApp->OnButtonHeld(buttonId);
}

} // namespace Vexo
