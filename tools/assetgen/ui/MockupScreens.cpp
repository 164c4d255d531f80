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
    return {};
}
Raster MockupPainter::HowToPlay()
{
    return {};
}
Raster MockupPainter::Credits()
{
    return {};
}
Raster MockupPainter::Debriefing()
{
    return {};
}

} // namespace assetgen
