#pragma once

// Desktop services for tests: message boxes are recorded and answered from a script, the
// clipboard is a string, opened addresses are listed.

#include "framework/platform/Desktop.h"

#include <deque>
#include <functional>
#include <vector>

namespace Vexo
{

class HeadlessDesktop final : public Desktop
{
public:
    struct ShownBox
    {
        std::string text;
        std::string title;
        int flags = 0;
    };

    int ShowMessageBox(const std::string& text, const std::string& title, int flags) override;
    std::string GetClipboardText() override { return clipboard; }
    bool SetClipboardText(const std::string& text) override
    {
        clipboard = text;
        return true;
    }
    bool OpenUrl(const std::string& url) override
    {
        openedUrls.push_back(url);
        return openUrlSucceeds;
    }
    void SetScreenSaverAllowed(bool allowed) override { screenSaverAllowed = allowed; }

    std::vector<ShownBox> shownBoxes;
    // Answers for the next boxes, oldest first; when empty a box answers OK, or YES to a
    // question.
    std::deque<int> scriptedAnswers;
    // Runs while a box is "on screen" (after it was recorded, before it is answered).
    std::function<void()> whileShowing;
    std::string clipboard;
    std::vector<std::string> openedUrls;
    bool openUrlSucceeds = true;
    bool screenSaverAllowed = true;
};

} // namespace Vexo
