#pragma once

// A message that flies in letter by letter across the battle ("GET READY", "GAME OVER", the
// mission's number and name): after its delay each letter comes in large and transparent from
// the right, settles at its place with a short wobble, holds and fades out, in the order the
// letters came. The battle keeps its banners in a list; a banner is done when its last letter
// has faded (Finished), and an empty text is done at once.

#include <string>
#include <vector>

namespace Vexo
{
class Graphics;
class ImageFont;
} // namespace Vexo

namespace IronBarrage
{

class Banner
{
public:
    // The font is not owned (one of the application's); y is the screen line the text
    // settles on; delay counts updates before the first letter moves.
    Banner(Vexo::ImageFont* bannerFont, const std::string& bannerText, int bannerY, int startDelay);

    void Update();
    // g's origin is the screen's horizontal centre and its top.
    void Draw(Vexo::Graphics* g) const;
    bool Finished() const;

    const std::string& Text() const { return text; }
    int Delay() const { return delay; }
    // Per letter: the offset o (9 + 2i at first, falling 0.3 per update), the swell f and the
    // wobble phase p.
    const std::vector<double>& Offsets() const { return offsets; }

private:
    Vexo::ImageFont* font;
    std::string text;
    int y;
    int delay;
    int width = 0; // the text's width in the font
    std::vector<double> offsets;
    std::vector<double> swells;
    std::vector<double> phases;
};

} // namespace IronBarrage
