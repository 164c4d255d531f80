#include "framework/widgets/WidgetServices.h"

#include "framework/app/VexoAppBase.h"
#include "framework/text/SysFont.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexo
{

namespace
{

// The clipboard of a process without an application.
std::string& LocalClipboard()
{
    static std::string text;
    return text;
}

} // namespace

void SetAppCursor(int kind)
{
    if (gVexoApp != nullptr)
        gVexoApp->SetCursorKind(kind);
}

std::string ReadClipboard()
{
    return gVexoApp != nullptr ? gVexoApp->GetClipboardText() : LocalClipboard();
}

void WriteClipboard(const std::string& text)
{
    if (gVexoApp != nullptr)
        gVexoApp->SetClipboardText(text);
    else
        LocalClipboard() = text;
}

bool AppHasFocus(const WidgetManager* manager)
{
    if (manager != nullptr)
        return manager->AppHasFocus();
    return gVexoApp == nullptr || gVexoApp->hasFocus;
}

std::unique_ptr<Font> CreateDefaultFont(int pointSize)
{
    return std::make_unique<SysFont>(gVexoApp, "SansSerif", pointSize);
}

} // namespace Vexo
