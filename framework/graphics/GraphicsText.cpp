/*
 * Routes text drawing and measuring to the current font, passing this context and its clip;
 * without a font, nothing is drawn and the width is 0.
 */
#include "framework/graphics/Graphics.h"

#include "framework/text/Font.h"

namespace Vexo
{

void Graphics::DrawString(const std::string& text, int x, int y)
{
    if (font)
        font->DrawString(this, x, y, text, color, clipRect);
}

int Graphics::StringWidth(const std::string& text) const
{
    return font ? font->StringWidth(text) : 0;
}

} // namespace Vexo
