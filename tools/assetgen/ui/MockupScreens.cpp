// Mock-ups of the full-screen pages (map, armory, high scores, how to play, credits,
// debriefing), drawn with the positions their screens use.
#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/ui/Mockups.h"

#include <cmath>
#include <string>

namespace assetgen
{

using mockup::Blit;
using mockup::C;

Raster MockupPainter::MissionMap(int level)
{
    Raster s(640, 480);
    const Raster* map = Image("map");
    const std::string areaName = "mission" + std::to_string(level + 1);
    const Raster* area = Image(areaName);
    const PreviewFont* big = Font("RubberStampLET42");
    const PreviewFont* mid = Font("RubberStampLET20");
    const PreviewFont* computer = Font("Computer");
    if (map == nullptr || area == nullptr || big == nullptr || mid == nullptr || computer == nullptr)
    {
        return {};
    }
    DrawOver(s, *map, 0, 0);
    FillRect(s, 0, 0, 640, 480, C(0, 0, 0, 191));
    const int x1 = 160 - area->Width() / 2;
    const int y1 = 270 - area->Height() / 2;
    const int x2 = x1 + area->Width();
    const int y2 = y1 + area->Height();
    Raster tinted = *area;
    Tint(tinted, C(60, 195, 0));
    DrawOver(s, tinted, x1, y1);
    big->DrawCentred(s, "MISSION " + std::to_string(level + 1), 320, 50, C(255, 255, 255));
    mid->DrawCentred(s, "SANDSTORM VALLEY", 160, 100, C(255, 255, 255));
    mid->DrawCentred(s, "ENEMY INTEL", 480, 285, C(255, 255, 255));
    FillRect(s, 320, 65, 1, 415, C(128, 128, 128));
    FillRect(s, 0, 65, 640, 1, C(128, 128, 128));
    FillRect(s, 320, 250, 320, 1, C(128, 128, 128));
    const int spacing = computer->Height() + computer->Descriptor().layers[0].lineSpacingOffset;
    WrapText(
        s, *computer,
        "Enemy armour has dug in along the river crossings. Clear the skies over the valley and push through "
        "to the supply depot before their bombers regroup.",
        340, 80, 280, spacing, C(0, 255, 0));
    computer->Draw(s, "PROPFIGHTER", 340, 410, C(0, 255, 0));
    computer->Draw(s, "Armor: 3", 340, 410 + spacing, C(0, 255, 0));
    DrawCelCentred(s, "maprect", 4, 1, 0, 0, x1 + 10, y1 + 10, C(0, 255, 0));
    DrawCelCentred(s, "maprect", 4, 1, 1, 0, x2 - 10, y1 + 10, C(0, 255, 0));
    DrawCelCentred(s, "maprect", 4, 1, 2, 0, x2 - 10, y2 - 10, C(0, 255, 0));
    DrawCelCentred(s, "maprect", 4, 1, 3, 0, x1 + 10, y2 - 10, C(0, 255, 0));
    if (const PreviewFont* normal = Font("Normal"))
    {
        const std::string invade = "Click here to invade!";
        normal->Draw(s, invade, 160 - normal->StringWidth(invade) / 2, 440 + 16, C(255, 255, 255));
    }
    return s;
}

Raster MockupPainter::Armory()
{
    Raster s(640, 480);
    const Raster* armory = Image("armory");
    const Raster* glow = Image("armoryglow");
    const PreviewFont* computer = Font("Computer");
    const PreviewFont* normal = Font("Normal");
    if (armory == nullptr || glow == nullptr || computer == nullptr || normal == nullptr)
    {
        return {};
    }
    DrawOver(s, *armory, 0, 0);
    for (int i = 0; i < 6; ++i)
    {
        const int c = i / 3;
        const int x = 440 * c + 10;
        const int y = 100 * (i % 3) + 15;
        const int level = i % 4;
        if (i == 1)
        {
            DrawCelCentred(s, "upgradeglow", 1, 1, 0, 0, x + 95 - 10 * c, y + 45, C(200, 200, 200), true);
        }
        DrawCelCentred(s, "upgrades", 6, 1, i, 0, x + 95 - 10 * c, y + 45);
        DrawCelCentred(s, "upgradebubble", 1, 1, 0, 0, x + 95 - 10 * c, y + 45);
        DrawCelCentred(s, "upgradelvl", 4, 1, level, 0, x + 120 * c + 30, y + 44);
        if (i == 1 || i == 4)
        {
            const Raster* btns = Image("upgradebtns");
            if (btns != nullptr)
            {
                Blit(s, *btns, c * 39, 0, 39, 31, x - 123 * c + 132, y + 14, 0, 0, 640, 480, C(230, 230, 230),
                     true);
            }
        }
    }
    Raster light = *glow;
    Tint(light, C(192, 192, 192));
    DrawAdd(s, light, 0, 0);
    const PreviewFont* outlinedName = normal;
    outlinedName->DrawCentred(s, "HOMING MISSILE", 321, 107, C(0, 0, 0));
    outlinedName->DrawCentred(s, "HOMING MISSILE", 320, 105, C(255, 224, 64));
    const int spacing = computer->Height();
    WrapText(s, *computer, "Zero in on evil with this deadly, aircraft-seeking weapon.", 245, 110, 150,
             spacing, C(255, 192, 32));
    WrapText(s, *computer, "Next level :\n Faster firing rate", 245, 210, 150, spacing, C(255, 192, 32));
    normal->DrawCentred(s, "POINTS REMAINING: 2", 321, 467, C(0, 0, 0));
    normal->DrawCentred(s, "POINTS REMAINING: 2", 320, 465, C(0, 255, 0));
    GameButton(s, 510, 430, 110, 30, "GO!", C(32, 128, 64), false);
    GameButton(s, 20, 430, 110, 30, "MAIN", C(128, 64, 32), false);
    if (const Raster* tank = Image("tank"))
    {
        DrawOver(s, Cel(*tank, 10, 1, 0, 0), 320 - tank->Width() / 20, 400 - tank->Height() / 2);
    }
    return s;
}
Raster MockupPainter::HighScores()
{
    Raster s(640, 480);
    const Raster* bg = Image("nukebg");
    const PreviewFont* title = Font("RubberStampLET20");
    const PreviewFont* outlined = Font("Outlined");
    if (bg == nullptr || title == nullptr || outlined == nullptr)
    {
        return {};
    }
    DrawOver(s, *bg, 0, 0);
    FillRect(s, 50, 50, 540, 380, C(0, 0, 0, 64));
    FillRect(s, 50, 50, 540, 20, C(0, 0, 0, 64));
    for (int x : {310, 460, 530})
    {
        FillRect(s, x, 50, 1, 380, C(0, 0, 0));
    }
    FillRect(s, 50, 70, 540, 1, C(0, 0, 0));
    outlined->DrawCentred(s, "PLAYER NAME", 180, 67, C(255, 255, 255));
    outlined->DrawCentred(s, "SCORE", 390, 67, C(255, 255, 255));
    outlined->DrawCentred(s, "LVL", 498, 67, C(255, 255, 255));
    outlined->DrawCentred(s, "RANK", 560, 67, C(255, 255, 255));
    title->DrawCentred(s, "TOP 10 HEROES (MISSION)", 310, 35, C(255, 255, 255));
    const char* names[] = {"GENERAL STEEL", "MAJOR THUNDER", "CAPTAIN GRIT", "SGT ROCK", "COMMANDER",
                           "PRIVATE RYAN",  "TANKER TOM",    "IRON MAIDEN",  "BLAST",    "ROOKIE"};
    for (int i = 0; i < 10; ++i)
    {
        const int y = 100 + 35 * i;
        const Rgba white = C(255, 255, 255, i == 4 ? 160 : 255);
        title->Draw(s, names[i], 60, y, white);
        const std::string score = std::to_string(500000 - i * 41230);
        title->Draw(s, score, 449 - title->StringWidth(score), y, white);
        const std::string level = i == 0 ? "WIN" : std::to_string(19 - i);
        title->DrawCentred(s, level, 495, y, white);
        if (const Raster* small = Image("smallinsignia"))
        {
            DrawOver(s, Cel(*small, 19, 1, 18 - i, 0), 548, y - 24);
        }
    }
    GameButton(s, 50, 440, 140, 30, "MISSION", C(64, 128, 255), false);
    GameButton(s, 200, 440, 150, 30, "SURVIVAL", C(64, 128, 255), false);
    GameButton(s, 360, 440, 110, 30, "RESET", C(0, 128, 0), false);
    GameButton(s, 480, 440, 110, 30, "MAIN", C(128, 64, 32), false);
    for (int k = 0; k < 17; ++k)
    {
        DrawCelCentred(s, "fire", 1, 1, 0, 0, k * 40, 470 - (k * 37) % 90, C(255, 160, 60), true);
    }
    return s;
}

Raster MockupPainter::HowToPlay()
{
    Raster s(640, 480);
    const Raster* help = Image("help");
    const PreviewFont* title = Font("RubberStampLET20");
    const PreviewFont* outlined = Font("Outlined");
    const PreviewFont* outline = Font("Outline");
    if (help == nullptr || title == nullptr || outlined == nullptr || outline == nullptr)
    {
        return {};
    }
    DrawOver(s, *help, 0, 0);
    title->DrawCentred(s, "HOW TO PLAY", 320, 25, C(255, 255, 255));
    outlined->Draw(s, "Do not show this screen at startup", 55, 467, C(255, 255, 255));
    if (const Raster* box = Image("unchecked"))
    {
        DrawOver(s, *box, 20, 448);
    }
    GameButton(s, 500, 447, 120, 30, "OK", C(32, 128, 64), false);
    DrawCelCentred(s, "mouse", 3, 1, 1, 0, 540, 350);
    WrapText(s, *outlined, "Click or hold left mouse button to fire.\nTank will follow cursor.", 120, 50, 400,
             outline->Height(), C(255, 255, 255), 1);
    if (const Raster* target = Image("target3"))
    {
        DrawOver(s, *target, 420 - 28, 200 - 28);
    }
    return s;
}

Raster MockupPainter::Credits()
{
    Raster s(640, 480);
    const Raster* bg = Image("credits");
    const PreviewFont* head = Font("RubberStampLET20");
    const PreviewFont* normal = Font("Normal");
    if (bg == nullptr || head == nullptr || normal == nullptr)
    {
        return {};
    }
    DrawOver(s, *bg, 0, 0);
    // The flag the screen draws in black from the pole at (88, 44) to (88, 148).
    Raster flag = RenderFlag();
    DrawOver(s, flag, 0, 0);
    int y = 170;
    head->DrawCentred(s, "TYPEFACES", 320 - 85, y, C(255, 255, 255));
    y += 2 * head->Height();
    const char* rows[][2] = {{"Bebas Neue", "Ryoichi Tsunekawa, Dharma Type"},
                             {"", "SIL Open Font License 1.1"},
                             {"DejaVu Sans", "DejaVu fonts team, Bitstream Vera"},
                             {"IBM 3270", "Ricardo Banffy and contributors"}};
    for (const auto& row : rows)
    {
        normal->Draw(s, row[0], 15, y, C(255, 255, 0));
        normal->Draw(s, row[1], 185, y, C(255, 255, 255));
        y += normal->Height();
    }
    return s;
}

Raster MockupPainter::RenderFlag()
{
    Raster flag(640, 480);
    const double phase = 1.0;
    std::vector<std::pair<double, double>> pts(16);
    pts[0] = {88, 44};
    pts[15] = {88, 148};
    for (int k = 1; k <= 7; ++k)
    {
        const double x = 88 + 22 * k;
        const double a = 2 * k;
        pts[k] = {x, std::trunc(a * (std::sin(0.8 * k + phase) + 1) + 44)};
        pts[15 - k] = {x, std::trunc(a * (std::sin(0.8 * k + phase) + 1) + 148)};
    }
    for (int y = 0; y < 480; ++y)
    {
        for (int x = 0; x < 640; ++x)
        {
            // Even-odd point-in-polygon test.
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
            {
                const auto [xi, yi] = pts[i];
                const auto [xj, yj] = pts[j];
                if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi))
                {
                    inside = !inside;
                }
            }
            if (inside)
            {
                flag.Set(x, y, {0, 0, 0, 1});
            }
        }
    }
    return flag;
}

Raster MockupPainter::Debriefing()
{
    Raster s(640, 480);
    const Raster* map = Image("help");
    const PreviewFont* big = Font("RubberStampLET42");
    const PreviewFont* mid = Font("RubberStampLET20");
    const PreviewFont* outlined = Font("Outlined");
    if (map == nullptr || big == nullptr || mid == nullptr || outlined == nullptr)
    {
        return {};
    }
    DrawOver(s, *map, 0, 0); // stands in for the battle seen through the panel
    FillRect(s, 0, 0, 480, 480, C(0, 0, 0, 128));
    FillRect(s, 480, 0, 160, 480, C(128, 128, 128, 224));
    FillRect(s, 479, 0, 3, 480, C(0, 0, 0));
    FillRect(s, 480, 0, 1, 480, C(255, 255, 255));
    big->DrawCentred(s, "DEBRIEFING", 240, 100, C(255, 255, 255));
    DrawCelCentred(s, "largeinsignia", 19, 1, 11, 0, 560, 200);
    outlined->DrawCentred(s, "PROMOTION!", 560, 100, C(255, 255, 255));
    WrapText(s, *outlined, "LIEUTENANT COLONEL", 500, 300, 120, outlined->Height(), C(255, 255, 255), 1);
    const char* labels[] = {
        "TOTAL SCORE:",    "ENEMIES DESTROYED:", "KILL PERCENTAGE:",    "FRIENDLY FIRE BONUS:",
        "SURVIVAL BONUS:", "REINFORCEMENTS:",    "MASSIVE DESTRUCTION:"};
    const char* values[] = {"184250", "87", "96%", "20000", "NONE", "", "20000"};
    const int baselines[] = {150, 195, 225, 255, 285, 315, 345};
    for (int i = 0; i < 7; ++i)
    {
        mid->Draw(s, labels[i], 20, baselines[i], C(255, 255, 255));
        mid->Draw(s, values[i], 460 - mid->StringWidth(values[i]), baselines[i], C(255, 255, 255));
    }
    for (int i = 0; i < 2; ++i)
    {
        if (const Raster* r = Image("reinforcement"))
        {
            DrawOver(s, *r, 430 - 35 * i, 295);
        }
    }
    if (const Raster* adv = Image("advancebtn"))
    {
        DrawOver(s, Crop(*adv, 0, 0, 135, 45), 495, 420);
    }
    return s;
}

} // namespace assetgen
