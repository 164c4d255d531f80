#include "tools/assetgen/ui/Mockups.h"

#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Png.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace assetgen
{

namespace mockup
{

Rgba C(int r, int g, int b, int a)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Draws src's rectangle (sx, sy, sw, sh) at (x, y), clipped to the clip rectangle.
void Blit(Raster& dst, const Raster& src, int sx, int sy, int sw, int sh, int x, int y, int cx, int cy,
          int cw, int ch, Rgba colour, bool additive)
{
    for (int j = 0; j < sh; ++j)
    {
        const int dy = y + j;
        if (dy < cy || dy >= cy + ch || dy < 0 || dy >= dst.Height())
        {
            continue;
        }
        for (int i = 0; i < sw; ++i)
        {
            const int dx = x + i;
            if (dx < cx || dx >= cx + cw || dx < 0 || dx >= dst.Width() || !src.Inside(sx + i, sy + j))
            {
                continue;
            }
            Raster::Px s = src.At(sx + i, sy + j);
            s = {s.r * colour.r * colour.a, s.g * colour.g * colour.a, s.b * colour.b * colour.a,
                 s.a * colour.a};
            Raster::Px& d = dst.At(dx, dy);
            if (additive)
            {
                d = {std::min(1.0f, d.r + s.r), std::min(1.0f, d.g + s.g), std::min(1.0f, d.b + s.b), d.a};
            }
            else
            {
                d = {s.r + d.r * (1 - s.a), s.g + d.g * (1 - s.a), s.b + d.b * (1 - s.a),
                     s.a + d.a * (1 - s.a)};
            }
        }
    }
}

} // namespace mockup

using mockup::Blit;
using mockup::C;

MockupPainter::MockupPainter(std::string gameDir) : dir(std::move(gameDir)) {}

const Raster* MockupPainter::Image(const std::string& name)
{
    auto it = images.find(name);
    if (it != images.end())
    {
        return &it->second;
    }
    Raster r;
    if (!ReadPngFile(dir + "/images/" + name + ".png", r))
    {
        error = "missing picture images/" + name + ".png";
        return nullptr;
    }
    return &images.emplace(name, std::move(r)).first->second;
}

const PreviewFont* MockupPainter::Font(const std::string& name)
{
    auto it = fonts.find(name);
    if (it != fonts.end())
    {
        return &it->second;
    }
    PreviewFont f;
    if (!f.Load(dir + "/Fonts", name, error))
    {
        return nullptr;
    }
    return &fonts.emplace(name, std::move(f)).first->second;
}

void MockupPainter::DrawImageFrame(Raster& dst, const Raster& image, int x, int y, int w, int h)
{
    const int cw = image.Width() / 3;
    const int ch = image.Height() / 3;
    const int mw = image.Width() - 2 * cw;
    const int mh = image.Height() - 2 * ch;
    const int big = 1 << 20;
    Blit(dst, image, 0, 0, cw, ch, x, y, -big, -big, 2 * big, 2 * big);
    Blit(dst, image, cw + mw, 0, cw, ch, x + w - cw, y, -big, -big, 2 * big, 2 * big);
    Blit(dst, image, 0, ch + mh, cw, ch, x, y + h - ch, -big, -big, 2 * big, 2 * big);
    Blit(dst, image, cw + mw, ch + mh, cw, ch, x + w - cw, y + h - ch, -big, -big, 2 * big, 2 * big);
    const int cols = mw > 0 ? (w - 2 * cw + mw - 1) / mw : 0;
    const int rows = mh > 0 ? (h - 2 * ch + mh - 1) / mh : 0;
    for (int i = 0; i < cols; ++i)
    {
        Blit(dst, image, cw, 0, mw, ch, x + cw + i * mw, y, x + cw, y, w - 2 * cw, h);
        Blit(dst, image, cw, ch + mh, mw, ch, x + cw + i * mw, y + h - ch, x + cw, y, w - 2 * cw, h);
    }
    for (int j = 0; j < rows; ++j)
    {
        Blit(dst, image, 0, ch, cw, mh, x, y + ch + j * mh, x, y + ch, w, h - 2 * ch);
        Blit(dst, image, cw + mw, ch, cw, mh, x + w - cw, y + ch + j * mh, x, y + ch, w, h - 2 * ch);
    }
    for (int i = 0; i < cols; ++i)
    {
        for (int j = 0; j < rows; ++j)
        {
            Blit(dst, image, cw, ch, mw, mh, x + cw + i * mw, y + ch + j * mh, x + cw, y + ch, w - 2 * cw,
                 h - 2 * ch);
        }
    }
}

Raster MockupPainter::Cel(const Raster& sheet, int columns, int rows, int col, int row)
{
    const int cw = sheet.Width() / columns;
    const int ch = sheet.Height() / rows;
    return Crop(sheet, col * cw, row * ch, cw, ch);
}

void MockupPainter::DrawCelCentred(Raster& dst, const std::string& name, int columns, int rows, int col,
                                   int row, int cx, int cy, Rgba colour, bool additive)
{
    const Raster* sheet = Image(name);
    if (sheet == nullptr)
    {
        return;
    }
    const int cw = sheet->Width() / columns;
    const int ch = sheet->Height() / rows;
    Blit(dst, *sheet, col * cw, row * ch, cw, ch, cx - cw / 2, cy - ch / 2, 0, 0, dst.Width(), dst.Height(),
         colour, additive);
}

void MockupPainter::GameButton(Raster& dst, int x, int y, int w, int h, const std::string& label, Rgba tint,
                               bool pressed)
{
    const Raster* face = Image("buttonbracket");
    const Raster* body = Image("button");
    const Raster* glow = Image("buttonglow");
    const PreviewFont* font = Font("Normal");
    if (face == nullptr || body == nullptr || glow == nullptr || font == nullptr)
    {
        return;
    }
    DrawImageFrame(dst, *face, x, y, w, h);
    const int dy = pressed ? 1 : 0;
    Raster layer(w, h);
    DrawImageFrame(layer, *body, 0, 0, w, h);
    Tint(layer, tint);
    DrawOver(dst, layer, x, y + dy);
    font->Draw(dst, label, x + w / 2 - font->StringWidth(label) / 2, y + dy + 21, {1, 1, 1, 1});
    if (pressed)
    {
        Raster g(w, h);
        DrawImageFrame(g, *glow, 0, 0, w, h);
        Tint(g, C(200, 200, 200));
        DrawAdd(dst, g, x, y + dy);
    }
}

int MockupPainter::WrapText(Raster& dst, const PreviewFont& font, const std::string& text, int x, int y,
                            int w, int lineSpacing, Rgba colour, int justify)
{
    std::vector<std::string> lines;
    std::string line;
    std::string word;
    auto flushWord = [&]()
    {
        if (word.empty())
        {
            return;
        }
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && font.StringWidth(candidate) > w)
        {
            lines.push_back(line);
            line = word;
        }
        else
        {
            line = candidate;
        }
        word.clear();
    };
    for (char c : text)
    {
        if (c == ' ')
        {
            flushWord();
        }
        else if (c == '\n')
        {
            flushWord();
            lines.push_back(line);
            line.clear();
        }
        else
        {
            word += c;
        }
    }
    flushWord();
    if (!line.empty())
    {
        lines.push_back(line);
    }
    int yy = y + font.Ascent();
    for (const std::string& l : lines)
    {
        const int lw = font.StringWidth(l);
        const int lx = justify == 1 ? x + (w - lw) / 2 : justify == 2 ? x + w - lw : x;
        font.Draw(dst, l, lx, yy, colour);
        yy += lineSpacing;
    }
    return static_cast<int>(lines.size()) * lineSpacing;
}

void MockupPainter::Dialog(Raster& dst, int x, int y, int w, int h, const std::string& title,
                           const std::string& body, int margin, Rgba titleColour, Rgba bodyColour)
{
    const Raster* frame = Image("dialog");
    const PreviewFont* titleFont = Font("RubberStampLET20");
    const PreviewFont* bodyFont = Font("Normal");
    if (frame == nullptr || titleFont == nullptr || bodyFont == nullptr)
    {
        return;
    }
    DrawImageFrame(dst, *frame, x, y, w, h);
    int yy = y + margin;
    if (!title.empty())
    {
        const int pad = titleFont->Descriptor().layers[0].ascentPadding;
        yy += titleFont->Ascent() - pad;
        titleFont->Draw(dst, title, x + (w - titleFont->StringWidth(title)) / 2, yy, titleColour);
        yy += titleFont->Height() - titleFont->Ascent() + 10;
    }
    const int spacing = bodyFont->Height() + bodyFont->Descriptor().layers[0].lineSpacingOffset;
    WrapText(dst, *bodyFont, body, x + margin + 2, yy, w - 2 * margin - 4, spacing, bodyColour);
}

Raster MockupPainter::Title()
{
    Raster s(640, 480);
    const Raster* title = Image("title");
    if (title == nullptr)
    {
        return {};
    }
    DrawOver(s, *title, 0, 0);
    const int d = 422;
    DrawCelCentred(s, "loadingglow", 1, 1, 0, 0, 320, d, C(230, 230, 230), true);
    DrawCelCentred(s, "loadinginside", 1, 1, 0, 0, 320, d);
    // Mid-load, ratio 0.8: the shell inside the window, clipped to (168, 0, 304, 480).
    const double ratio = 0.8;
    if (const Raster* slider = Image("loadingslider"))
    {
        const int x = static_cast<int>(320 - ratio * 304);
        Blit(s, *slider, 0, 0, slider->Width(), slider->Height(), x - slider->Width() / 2,
             d - slider->Height() / 2, 168, 0, 304, 480);
    }
    if (const Raster* bullet = Image("loadingbullet"))
    {
        const int x = static_cast<int>(624 - ratio * 304);
        Blit(s, *bullet, 0, 0, bullet->Width(), bullet->Height(), x - bullet->Width() / 2,
             d + 1 - bullet->Height() / 2, 168, 0, 304, 480);
    }
    DrawCelCentred(s, "loadingframe", 1, 1, 0, 0, 320, d);
    DrawCelCentred(s, "stormhull", 2, 1, 0, 0, 530, 260);
    DrawCelCentred(s, "stormhull", 2, 1, 1, 0, 530, 260, C(120, 120, 120), true);
    if (const PreviewFont* link = Font("RubberStampLET20"))
    {
        const std::string text = "CLICK HERE TO PLAY";
        const int L = link->StringWidth(text);
        const int y = (link->Ascent() + link->Height()) / 2 - 1;
        link->Draw(s, text, 320 - L / 2, 405 + y, C(255, 192, 0));
    }
    return s;
}

Raster MockupPainter::StatusBar()
{
    Raster s(640, 60);
    Fill(s, C(90, 130, 200));
    const Raster* bar = Image("statusbar");
    const PreviewFont* font = Font("Keypunch16");
    if (bar == nullptr || font == nullptr)
    {
        return {};
    }
    DrawOver(s, *bar, 0, 0);
    font->Draw(s, "128450", 10, 20, C(0, 255, 0));
    GameButton(s, 535, 0, 100, 30, "MENU", C(32, 128, 64), false);
    return s;
}

Raster MockupPainter::Options()
{
    Raster s(640, 480);
    const Raster* menu = Image("mainmenu");
    if (menu != nullptr)
    {
        DrawOver(s, *menu, 0, 0);
    }
    const int w = 360;
    const int h = 410;
    const int x = 140;
    const int y = 240 - h / 2;
    Dialog(s, x, y, w, h, "OPTIONS", "", 20, C(255, 255, 0), C(192, 192, 192));
    const PreviewFont* body = Font("Normal");
    const Raster* track = Image("slidertrack");
    const Raster* thumb = Image("sliderthumb");
    const Raster* on = Image("checked");
    const Raster* off = Image("unchecked");
    if (body == nullptr || track == nullptr || thumb == nullptr || on == nullptr || off == nullptr)
    {
        return {};
    }
    const char* labels[] = {"Sound FX", "Music", "Detail"};
    const double values[] = {0.9, 0.3, 1.0};
    for (int i = 0; i < 3; ++i)
    {
        body->Draw(s, labels[i], x + 40, y + 75 + 30 * i, C(192, 192, 192));
        const int sx = x + 120;
        const int sy = y + 55 + 30 * i;
        const int sw = w - 160;
        const int cw = track->Width() / 3;
        const int ch = track->Height();
        const int ty = sy + (30 - ch) / 2;
        Blit(s, *track, 0, 0, cw, ch, sx, ty, 0, 0, 640, 480);
        for (int k = 0; k < (sw - cw - 1) / cw; ++k)
        {
            Blit(s, *track, cw, 0, cw, ch, sx + cw * (k + 1), ty, sx + cw, ty, sw - 2 * cw, ch);
        }
        Blit(s, *track, 2 * cw, 0, cw, ch, sx + sw - cw, ty, 0, 0, 640, 480);
        DrawOver(s, *thumb, sx + static_cast<int>((sw - thumb->Width()) * values[i]),
                 sy + (30 - thumb->Height()) / 2);
    }
    const char* boxes[] = {"Full Screen Mode", "Hardware Acceleration", "Use Custom Cursors", "Enable Hints"};
    for (int i = 0; i < 4; ++i)
    {
        DrawOver(s, i % 2 ? *off : *on, x + 40, y + 155 + 30 * i);
        body->Draw(s, boxes[i], x + 80, y + 175 + 30 * i, C(192, 192, 192));
    }
    GameButton(s, x + 40, y + h - 120, w / 2 - 50, 30, "HELP", C(64, 192, 64), false);
    GameButton(s, x + w / 2 + 10, y + h - 120, w / 2 - 50, 30, "CREDITS", C(64, 192, 64), true);
    GameButton(s, x + 40, y + h - 85, w - 80, 30, "DONE", C(64, 192, 64), false);
    body->Draw(s, "Music Volume: 30%", x + 40, y + h - 30, C(192, 192, 192));
    return s;
}

Raster MockupPainter::MainMenu(int hovered)
{
    Raster s(640, 480);
    const Raster* menu = Image("mainmenu");
    const Raster* glow = Image("mainglow");
    const PreviewFont* normal = Font("Normal");
    const PreviewFont* outline = Font("Outline");
    const PreviewFont* outlined = Font("Outlined");
    const PreviewFont* computer = Font("Computer");
    if (menu == nullptr || glow == nullptr || normal == nullptr || outline == nullptr ||
        outlined == nullptr || computer == nullptr)
    {
        return {};
    }
    DrawOver(s, *menu, 0, 0);
    normal->DrawCentred(s, "Welcome Back,", 490, 55, C(255, 255, 255));
    normal->DrawCentred(s, "COMMANDER", 490, 75, C(255, 255, 255));
    const std::string link = "If this isn't you, click here";
    computer->Draw(s, link, 490 - computer->StringWidth(link) / 2,
                   75 + (computer->Ascent() + computer->Height()) / 2 - 1, C(255, 255, 255));
    Raster light = *glow;
    Tint(light, C(192, 192, 192));
    DrawAdd(s, light, 0, 0);
    struct Spot
    {
        int x, y, w, h;
        const char* glow;
    };
    const Spot spots[] = {{45, 195, 110, 110, "mainbigbtn"},   {175, 325, 110, 110, "mainbigbtn"},
                          {475, 195, 120, 40, "mainsmallbtn"}, {445, 265, 120, 40, "mainsmallbtn"},
                          {445, 335, 120, 40, "mainsmallbtn"}, {475, 405, 120, 40, "mainsmallbtn"}};
    if (hovered < 0)
    {
        if (const Raster* at = Image("atmenu"))
        {
            DrawOver(s, *at, 237, 152);
        }
        return s;
    }
    const Spot& spot = spots[hovered];
    if (const Raster* g = Image(spot.glow))
    {
        Raster lit = *g;
        Tint(lit, C(130, 130, 130));
        DrawAdd(s, lit, spot.x, spot.y);
    }
    const std::string text = "Set out on a multi-staged campaign to obliterate the forces of tyranny!";
    WrapText(s, *outline, text, 210, 175, 210, normal->Height(), C(0, 0, 0, 130));
    WrapText(s, *outlined, text, 210, 170, 210, normal->Height(), C(255, 224, 64, 254));
    return s;
}

bool WriteMockups(const std::string& gameDir, const std::string& outDir, std::string& error)
{
    MockupPainter painter(gameDir);
    const std::pair<const char*, Raster (MockupPainter::*)()> screens[] = {
        {"title", &MockupPainter::Title},           {"options", &MockupPainter::Options},
        {"statusbar", &MockupPainter::StatusBar},   {"armory", &MockupPainter::Armory},
        {"highscores", &MockupPainter::HighScores}, {"howtoplay", &MockupPainter::HowToPlay},
        {"credits", &MockupPainter::Credits},       {"debriefing", &MockupPainter::Debriefing},
    };
    for (const auto& [name, fn] : screens)
    {
        const Raster shot = (painter.*fn)();
        if (shot.Empty())
        {
            continue;
        }
        const std::vector<uint8_t> bytes = EncodePng(shot);
        std::ofstream o(outDir + "/mockup_" + name + ".png", std::ios::binary);
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    for (int hovered : {-1, 0})
    {
        const Raster shot = painter.MainMenu(hovered);
        if (!shot.Empty())
        {
            const std::vector<uint8_t> bytes = EncodePng(shot);
            std::ofstream o(outDir + "/mockup_mainmenu" + std::to_string(hovered + 1) + ".png",
                            std::ios::binary);
            o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    const Raster map = painter.MissionMap(3);
    if (!map.Empty())
    {
        const std::vector<uint8_t> bytes = EncodePng(map);
        std::ofstream o(outDir + "/mockup_map.png", std::ios::binary);
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    error = painter.LastError();
    return true;
}

} // namespace assetgen
