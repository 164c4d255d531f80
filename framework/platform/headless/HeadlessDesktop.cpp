/*
 * Records each box, runs the test's hook, then answers from the script in order whatever the
 * buttons, or with YES for a YESNO box and OK otherwise.
 */
#include "framework/platform/headless/HeadlessDesktop.h"

namespace Vexo
{

int HeadlessDesktop::ShowMessageBox(const std::string& text, const std::string& title, int flags)
{
    shownBoxes.push_back(ShownBox{text, title, flags});
    if (whileShowing)
        whileShowing();
    if (!scriptedAnswers.empty())
    {
        int answer = scriptedAnswers.front();
        scriptedAnswers.pop_front();
        return answer;
    }
    return (flags & MESSAGEBOX_BUTTONS_MASK) == MESSAGEBOX_YESNO ? MESSAGEBOX_RESULT_YES
                                                                 : MESSAGEBOX_RESULT_OK;
}

} // namespace Vexo
