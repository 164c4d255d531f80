#pragma once

// Desktop services over SDL2: message boxes (stderr when no display can show them), the
// clipboard, opening web addresses and the screen saver.

#include "framework/platform/Desktop.h"

namespace Vexo
{

class SdlDesktop final : public Desktop
{
public:
    int ShowMessageBox(const std::string& text, const std::string& title, int flags) override;
    std::string GetClipboardText() override;
    bool SetClipboardText(const std::string& text) override;
    bool OpenUrl(const std::string& url) override;
    void SetScreenSaverAllowed(bool allowed) override;
};

} // namespace Vexo
