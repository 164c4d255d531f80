/*
 * Sends the standard controls' cursor, clipboard and focus requests to the AppServices that
 * GetAppServices returns. When that is null, cursor changes are dropped, the clipboard is a string
 * held in this process, and focus counts as held unless a manager is given.
 */
#include "framework/widgets/WidgetServices.h"

#include "framework/platform/AppServices.h"
#include "framework/text/SysFont.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexo
{

namespace
{

// The clipboard of a process without an application.
std::string& LocalClipboard()
{
    // Created on first use and shared by ReadClipboard and WriteClipboard, which use it only while
    // no application is installed.
    static std::string text;
    return text;
}

} // namespace

void SetAppCursor(int kind)
{
    if (AppServices* app = GetAppServices())
        app->SetCursorKind(kind);
}

std::string ReadClipboard()
{
    AppServices* app = GetAppServices();
    return app != nullptr ? app->GetClipboardText() : LocalClipboard();
}

void WriteClipboard(const std::string& text)
{
    if (AppServices* app = GetAppServices())
        app->SetClipboardText(text);
    else
        LocalClipboard() = text;
}

bool AppHasFocus(const WidgetManager* manager)
{
    if (manager != nullptr)
        return manager->AppHasFocus();
    const AppServices* app = GetAppServices();
    return app == nullptr || app->HasFocus();
}

std::unique_ptr<Font> CreateDefaultFont(int pointSize)
{
    return std::make_unique<SysFont>(GetAppServices(), "SansSerif", pointSize);
}

} // namespace Vexo
