#pragma once

// What the standard controls ask of the application: the mouse cursor kind, the clipboard,
// whether the application has the input focus, and the default widget fonts. Every call
// works without an application (no AppServices installed), as in tests: the cursor is then left alone
// and the clipboard is a string kept in this process.

#include "framework/text/Font.h"

#include <cmath>
#include <memory>
#include <string>

namespace Vexo
{

class WidgetManager;

// CURSOR_POINTER, CURSOR_HAND, ... (platform/CursorKind.h).
void SetAppCursor(int kind);

// Latin-1 text.
std::string ReadClipboard();
void WriteClipboard(const std::string& text);

// The manager's flag when there is one, else the application's, else true.
bool AppHasFocus(const WidgetManager* manager);

// v truncated toward zero to an int; NaN gives 0 and values beyond +-1e9 stop there, so a
// stray value (a slider set far outside 0..1, say) never converts out of range.
inline int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v > 1e9)
        return 1000000000;
    if (v < -1e9)
        return -1000000000;
    return int(v);
}

// The framework's default widget font: the system sans-serif face ("SansSerif") at
// pointSize points, not bold, italic or underlined.
std::unique_ptr<Font> CreateDefaultFont(int pointSize);

} // namespace Vexo
