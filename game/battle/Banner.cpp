/*
 * Animates a text letter by letter. Once the delay has run out, each letter's own offset falls at
 * the same rate, and that offset alone decides the letter's scale, its distance from its resting
 * place and its opacity. Swell and phase add a decaying wobble. Draw walks the text with a pen,
 * using the font's "MAIN" layer glyphs and kerning, so the line is centred on the graphics origin.
 */
#include "game/battle/Banner.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kOffsetStep = 0.3; // per update
constexpr double kSwellStep = 0.02;
constexpr double kPhaseStep = 0.3;
constexpr double kGoneOffset = -80.0; // the last letter has faded

} // namespace

Banner::Banner(Vexo::ImageFont* bannerFont, const std::string& bannerText, int bannerY, int startDelay)
    : font(bannerFont), text(bannerText), y(bannerY), delay(startDelay)
{
    width = font ? font->StringWidth(text) : 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Each letter starts 2 further out: letter 3 starts at 15. Letters therefore reach any
        // given offset about 6.7 updates apart (2 / 0.3).
        offsets.push_back(9.0 + 2.0 * double(i));
        swells.push_back(1.0);
        phases.push_back(0.0);
    }
}

void Banner::Update()
{
    if (delay > 0)
    {
        --delay;
        return;
    }
    for (size_t i = 0; i < offsets.size(); ++i)
    {
        offsets[i] -= kOffsetStep;
        // The swell starts decaying at offset 8, the point from which Draw shows the letter, and
        // reaches 0 after 50 updates.
        if (offsets[i] <= 8.0)
            swells[i] = std::max(0.0, swells[i] - kSwellStep);
        // The wobble phase turns only after the letter has passed offset 0.
        if (offsets[i] < 0.0)
            phases[i] += kPhaseStep;
    }
}

bool Banner::Finished() const
{
    // An empty banner has no last letter to wait for.
    return offsets.empty() || offsets.back() < kGoneOffset;
}

void Banner::Draw(Vexo::Graphics* g) const
{
    if (!font || !font->IsLoaded())
        return;
    const Vexo::FontData& data = font->GetFontData();
    const Vexo::FontLayer* layer = data.FindLayer("MAIN");
    if (!layer || !layer->image)
        return;
    // The pen starts half the text width left of the origin, so the line is centred.
    double pen = -width / 2.0;
    g->SetTintImages(true);
    for (size_t i = 0; i < text.size(); ++i)
    {
        // The cast keeps bytes above 127 from indexing the character map with a negative value.
        const unsigned char c = data.charMap[static_cast<unsigned char>(text[i])];
        const Vexo::FontCharData& glyph = layer->characters[c];
        const double o = offsets[i];
        if (o <= 8.0 && glyph.imageRect.width > 0 && glyph.imageRect.height > 0)
        {
            const double gw = glyph.imageRect.width;
            const double gh = glyph.imageRect.height;
            // Below offset 1 the letter keeps its natural size, apart from the wobble.
            const double u = o < 1.0 ? 1.0 : o;
            const double v = u + std::cos(phases[i]) * swells[i];
            const double spread = 0.25 * u + 0.75;
            const double cx = gw / 2.0 + spread * pen;
            const double cy = gh / 2.0 + spread * (y - 240) + 240.0;
            // For example, offset 8 gives a fade of 256 (alpha 0) and offset 0 gives a fade of 0
            // (opaque). Between 0 and -70 the letter holds. At -75 the fade is 250 (alpha 5), and
            // at -80 it is clamped to 255 (gone).
            const double fade = o > -70.0 ? std::max(0.0, 32.0 * o) : std::min(255.0, -50.0 * (o + 70.0));
            const int w = int(v * gw);
            const int h = int(v * gh);
            const int alpha = std::clamp(int(255.0 - fade), 0, 255);
            g->SetColor(Vexo::Color(255, 255, 255, alpha));
            // A letter not yet (or no longer) visible costs nothing: it would be the largest. A
            // letter at rest is copied; a swelling one is stretched with filtering (the nearest
            // pixel would show blocks on the large letters flying in).
            const Vexo::Rect place(int(cx - w / 2.0), int(cy - h / 2.0), w, h);
            if (w == glyph.imageRect.width && h == glyph.imageRect.height && alpha > 0)
                g->DrawImage(layer->image, place.x, place.y, glyph.imageRect);
            else if (w > 0 && h > 0 && alpha > 0)
                g->DrawImage(layer->image, place, glyph.imageRect);
        }
        const unsigned char next =
            i + 1 < text.size() ? data.charMap[static_cast<unsigned char>(text[i + 1])] : 0;
        // The pen advances even for letters not drawn, so later letters keep their places. Kerning
        // and layer spacing apply only when another letter follows.
        pen += glyph.width + (next ? glyph.kerning[next] + layer->spacing : 0);
    }
    // Tinting and the colour are reset so later drawing is not tinted.
    g->SetTintImages(false);
    g->SetColor(Vexo::Color::White());
}

} // namespace IronBarrage
