/*
 * Runs one floating text. The constructor measures the string with the font and fixes the left
 * edge. Update counts alpha down and steps a rainbow hue. PushApart nudges two overlapping texts
 * one pixel apart. Draw places the text by its alpha, so it rises as it fades. A missing font
 * gives a zero-sized text that draws nothing.
 */
#include "game/battle/ScoreText.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace IronBarrage
{

namespace
{

// The colour of a hue (0 to 255) at full saturation and lightness 192 of 255.
Vexo::Color RainbowColor(int hue)
{
    // Hue-to-RGB conversion: hue / 256 × 6 picks one of six sectors. With lightness 192/255, c ≈
    // 0.49 and m ≈ 0.51, so hue 0 gives about (255, 129, 129).
    const double h = (hue % 256) / 256.0 * 6.0;
    const double l = 192.0 / 255.0;
    const double c = (1.0 - std::abs(2.0 * l - 1.0));
    const double x = c * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    switch (int(h))
    {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    const double m = l - c / 2.0;
    return Vexo::Color(int((r + m) * 255), int((g + m) * 255), int((b + m) * 255));
}

} // namespace

ScoreText::ScoreText(const Vexo::Font* textFont, const std::string& scoreText, double x0, double y0,
                     const Vexo::Color& textColor, bool isRainbow)
    : text(scoreText), color(textColor), rainbow(isRainbow), font(textFont)
{
    width = font ? font->StringWidth(text) : 0;
    height = font ? font->GetHeight() : 0;
    // Centred on x, but always whole on the screen.
    x = std::clamp(int(x0) - width / 2, -320, std::max(-320, 320 - width));
    baseY = int(y0);
}

bool ScoreText::Update()
{
    // A text fades over 255 updates, then reports that it is done.
    if (--alpha <= 0)
        return false;
    if (rainbow)
    {
        // A rainbow text steps 16 hue units per update, a full cycle every 16 updates.
        hue = (hue + 16) % 256;
        color = RainbowColor(hue);
    }
    return true;
}

void ScoreText::PushApart(ScoreText& other)
{
    const int gap = std::max(height, 1);
    const bool across = x < other.x + other.width && other.x < x + width;
    // Compares the lines the texts are drawn on now, including their rise, not the lines they
    // started from.
    const int dy = (baseY + alpha / 2) - (other.baseY + other.alpha / 2);
    // Texts that share no horizontal range, or are at least a text height apart, are left alone.
    if (!across || std::abs(dy) >= gap)
        return;
    // The lower one moves down, the upper one up.
    if (dy >= 0)
    {
        ++baseY;
        --other.baseY;
    }
    else
    {
        --baseY;
        ++other.baseY;
    }
}

void ScoreText::Draw(Vexo::Graphics* g) const
{
    if (!font)
        return;
    g->SetFont(const_cast<Vexo::Font*>(font));
    g->SetColor(Vexo::Color(color.red, color.green, color.blue, std::clamp(alpha, 0, 255)));
    // At alpha 255 the text is drawn at baseY − 1, and at alpha 0 at baseY − 128.
    g->DrawString(text, x, baseY + alpha / 2 - 128);
    g->SetColor(Vexo::Color::White());
}

} // namespace IronBarrage
