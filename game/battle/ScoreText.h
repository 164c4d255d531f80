#pragma once

// A text that floats up from where something happened and fades: points won or lost, crate
// messages, "MEGALASER 50% COMPLETE". It rises 128 pixels while its alpha falls from 255 to 0
// (one per update); a rainbow text cycles its hue. Texts that overlap push each other apart.

#include "framework/graphics/Color.h"

#include <string>

namespace Vexo
{
class Font;
class Graphics;
} // namespace Vexo

namespace IronBarrage
{

class ScoreText
{
public:
    // (x, y) in world coordinates: the text is centred on x, kept inside the screen.
    ScoreText(const Vexo::Font* textFont, const std::string& scoreText, double x, double y,
              const Vexo::Color& textColor, bool isRainbow);

    // False once it has faded out.
    bool Update();
    // Moves this text away from another it overlaps (one pixel per update each way).
    void PushApart(ScoreText& other);
    // g's origin is the world origin.
    void Draw(Vexo::Graphics* g) const;

    std::string text;
    int x = 0;     // left edge, world coordinates
    int baseY = 0; // the line it starts from
    int alpha = 255;
    Vexo::Color color;
    bool rainbow = false;
    int hue = 0;
    int width = 0;

private:
    const Vexo::Font* font;
    int height = 0;
};

} // namespace IronBarrage
