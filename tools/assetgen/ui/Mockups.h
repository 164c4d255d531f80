#pragma once

#include "tools/assetgen/core/FontPreview.h"
#include "tools/assetgen/core/Raster.h"

#include <map>
#include <string>

namespace assetgen
{

// Draws the game's screens from the generated folder the way their code places each picture,
// so that the art can be checked for fit: by eye (assetgen --mockups) and by the tests.
class MockupPainter
{
public:
    // Loads fonts lazily from gameDir/Fonts and pictures from gameDir/images.
    explicit MockupPainter(std::string gameDir);

    const Raster* Image(const std::string& name); // "images/<name>.png"; null when missing
    const PreviewFont* Font(const std::string& name);
    const std::string& LastError() const { return error; }

    // The frame-drawing rule of the game: corners kept, middle pieces tiled and clipped.
    static void DrawImageFrame(Raster& dst, const Raster& image, int x, int y, int w, int h);
    // Cel (col, row) of a sheet with the given grid.
    static Raster Cel(const Raster& sheet, int columns, int rows, int col, int row);
    void DrawCelCentred(Raster& dst, const std::string& name, int columns, int rows, int col, int row, int cx,
                        int cy, Rgba colour = {1, 1, 1, 1}, bool additive = false);
    void GameButton(Raster& dst, int x, int y, int w, int h, const std::string& label, Rgba tint,
                    bool pressed);
    void Dialog(Raster& dst, int x, int y, int w, int h, const std::string& title, const std::string& body,
                int margin, Rgba titleColour, Rgba bodyColour);
    // Greedy word wrap; returns the height written.
    int WrapText(Raster& dst, const PreviewFont& font, const std::string& text, int x, int y, int w,
                 int lineSpacing, Rgba colour, int justify = 0);

    // The screens; each returns an empty raster (see LastError) when something is missing.
    Raster Title();
    Raster MainMenu(int hovered);
    Raster Options();
    Raster MissionMap(int level);
    Raster Armory();
    Raster HighScores();
    Raster HowToPlay();
    Raster Credits();
    Raster Debriefing();
    Raster StatusBar();
    // The credits screen's flag polygon at phase 1, black.
    static Raster RenderFlag();

private:
    std::string dir;
    std::string error;
    std::map<std::string, Raster> images;
    std::map<std::string, PreviewFont> fonts;
};

namespace mockup
{
Rgba C(int r, int g, int b, int a = 255);
// Draws src's rectangle (sx, sy, sw, sh) at (x, y), clipped to the clip rectangle.
void Blit(Raster& dst, const Raster& src, int sx, int sy, int sw, int sh, int x, int y, int cx, int cy,
          int cw, int ch, Rgba colour = {1, 1, 1, 1}, bool additive = false);
} // namespace mockup

// Writes every mock-up as "<outDir>/mockup_<screen>.png".
bool WriteMockups(const std::string& gameDir, const std::string& outDir, std::string& error);

} // namespace assetgen
