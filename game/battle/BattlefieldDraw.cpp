// The battle's frame, in drawing order: the layered landscape, the ground and what lies on
// it, the craft and the tank, the effects, the projectiles, the screen flashes, the on-field
// indicators and the banners. Backgrounds are placed in screen coordinates; everything else
// in world coordinates (the origin moved to the screen's centre column). The parts of the
// frame that later parts of the battle own are drawn through the hooks of BattleHooks.h.

#include "game/battle/Battlefield.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleFonts.h"
#include "game/battle/BattleHooks.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

// The gas station's sign texts; signText picks one, clamped to 0 to 3.
constexpr const char* kSignTexts[] = {"NUKE n GO", "GROUND ZERO GAS", "ROD'S FUEL RODS", "NED'S NUKES"};

void DrawWhole(Vexo::Graphics* g, SpriteSheet* sheet, int x, int y)
{
    // A missing sheet or image draws nothing.
    if (sheet && sheet->GetImage())
        g->DrawImage(sheet->GetImage(), x, y);
}

// The slow sky glides between pixels where the hardware draws it.
void DrawSky(Vexo::Graphics* g, SpriteSheet* sheet, double x, bool fractional)
{
    if (!sheet || !sheet->GetImage())
        return;
    // Accelerated drawing places the sky at a fractional x; otherwise x is cut to a whole pixel.
    if (fractional)
        g->DrawImageSubpixel(sheet->GetImage(), float(x), 0.0f);
    else
        g->DrawImage(sheet->GetImage(), int(x), 0);
}

// Colourised and additive drawing for the duration of a scope.
struct DrawStyle
{
    // The destructor sets untinted, normal, white drawing rather than the state found before, so
    // styles do not nest: when an inner one ends, the outer one's settings are gone too.
    DrawStyle(Vexo::Graphics* graphics, bool tint, bool additive, const Vexo::Color& color) : g(graphics)
    {
        g->SetTintImages(tint);
        g->SetDrawMode(additive ? Vexo::DrawMode::Additive : Vexo::DrawMode::Normal);
        g->SetColor(color);
    }
    ~DrawStyle()
    {
        g->SetTintImages(false);
        g->SetDrawMode(Vexo::DrawMode::Normal);
        g->SetColor(Vexo::Color::White());
    }
    Vexo::Graphics* g;
};

} // namespace

void Battlefield::Draw(Vexo::Graphics* g)
{
    DrawBackground(g);
    // From here on the origin sits at the screen's centre column, so world x 0 is drawn at screen
    // x 320.
    g->Translate(320, 0);
    DrawGroundObjects(g);
    DrawCraftAndTank(g);
    DrawEffects(g);
    DrawBeams(*this, g);
    DrawProjectiles(g);
    DrawFlashes(g);
    if (bossWarning)
        bossWarning->Draw(g);
    DrawIndicators(g);
    // Boss health is drawn in screen coordinates; the origin then moves back for the banners, and
    // the last Translate returns the graphics with the origin where it came in.
    g->Translate(-320, 0);
    DrawBossHealth(*this, g);
    g->Translate(320, 0);
    DrawBanners(g);
    g->Translate(-320, 0);
}

// [SECTION] Landscape (steps 1 to 10)

void Battlefield::DrawBackground(Vexo::Graphics* g) const
{
    // With a particle density of 0, the far sky's scenery, the far and near hills and their
    // scenery are left out; the sky, ground and scenery plane 0 are always drawn.
    const bool details = ParticleDensity() > 0.0;
    // Red stays full while green and blue fall with the flash: nukeFlash 100 gives (255, 155,
    // 155).
    const Vexo::Color nukeTint(255, 255 - int(nukeFlash), 255 - int(nukeFlash));
    auto tint = [&]()
    {
        // Images are tinted only while a nuke flash runs; the colour is set either way.
        g->SetTintImages(nukeFlash != 0.0);
        g->SetColor(nukeTint);
    };
    // 1. The sky, 2. the moon over the night marsh, 3. the far sky's scenery.
    const bool accelerated = app->IsAccelerated();
    tint();
    DrawSky(g, Sheet(IMAGE_BG_SKY), skyOffset, accelerated);
    // Two copies 640 apart cover the 640-pixel screen as skyOffset moves.
    DrawSky(g, Sheet(IMAGE_BG_SKY), skyOffset + 640.0, accelerated);
    if (BackgroundSet() == 5)
        DrawWhole(g, Sheet(IMAGE_MOON), 200, 160);
    g->Translate(320, 0);
    if (details)
        DrawScenery(*this, g, 3);
    // 4. Big missiles still rising behind the hills.
    for (const Target* target : targets)
        if (target->behind)
            target->Draw(g);
    g->Translate(-320, 0);
    // 5. The far hills and their scenery, 6. mushroom clouds.
    tint();
    if (details)
    {
        DrawWhole(g, Sheet(IMAGE_BG_BACK2), int(farOffset), 180);
        // One pixel of overlap hides the seam the hardware path leaves between the copies.
        DrawWhole(g, Sheet(IMAGE_BG_BACK2), int(farOffset) + (accelerated ? 959 : 960), 180);
        g->Translate(320, 0);
        DrawScenery(*this, g, 2);
        g->Translate(-320, 0);
    }
    // Mushroom clouds are drawn untinted, between the far and the near hills.
    g->SetTintImages(false);
    g->Translate(320, 0);
    for (const BattleObject* cloud : mushroomClouds)
        cloud->Draw(g);
    g->Translate(-320, 0);
    // 7. The near hills and their scenery.
    tint();
    if (details)
    {
        DrawWhole(g, Sheet(IMAGE_BG_BACK), int(nearOffset), 180);
        // The near hills' copies are exactly 960 apart on every path, with no overlap pixel.
        DrawWhole(g, Sheet(IMAGE_BG_BACK), int(nearOffset) + 960, 180);
        g->Translate(320, 0);
        DrawScenery(*this, g, 1);
        g->Translate(-320, 0);
    }
    // Tint and colour go back to untinted white before the ground layers.
    g->SetTintImages(false);
    g->SetColor(Vexo::Color::White());
    // 8. The mile marker.
    if (!survival && mileMarker < 0)
    {
        // mileMarker counts down from -1, so the marker first appears at x 639 and moves left.
        DrawWhole(g, Sheet(IMAGE_MILEMARKER), mileMarker + 640, 350);
        // Miles are counted in 5000 distance units and a digit is drawn only below 5: levelLength
        // 60000 at distance 40000 gives 20000 / 5000 = 4.
        const int milesLeft = (levelLength - distance) / 5000;
        if (milesLeft < 5)
            if (SpriteSheet* digits = Sheet(IMAGE_MILETEXT))
                digits->DrawCel(g, mileMarker + 650, 372, false, milesLeft);
    }
    // 9. The ground and what stands on it.
    DrawWhole(g, Sheet(IMAGE_BG_GROUND), int(groundOffset), 420);
    DrawWhole(g, Sheet(IMAGE_BG_GROUND), int(groundOffset) + 640, 420);
    g->Translate(320, 0);
    DrawScenery(*this, g, 0);
    // 10. The gas station at the end of the road.
    if (stopRun < 1000.0)
    {
        const int sx = int(stopRun);
        if (SpriteSheet* station = Sheet(IMAGE_GASSTATION))
            station->DrawCel(g, sx, 405, true, 0);
        if (Vexo::ImageFont* font = app->GetFont(kSignFont))
        {
            const std::string text = kSignTexts[std::clamp(signText, 0, 3)];
            g->SetFont(font);
            g->SetColor(Vexo::Color::White());
            // The sign text is centred on the station at y 370.
            g->DrawString(text, sx - font->StringWidth(text) / 2, 370);
        }
        if (SpriteSheet* sign = Sheet(IMAGE_GASSIGN))
            sign->DrawCel(g, sx - 135, 350, true, 0);
    }
    g->Translate(-320, 0);
}

// [SECTION] Ground, craft and tank (steps 11 to 16)

void Battlefield::DrawGroundObjects(Vexo::Graphics* g) const
{
    if (SpriteSheet* tracks = Sheet(IMAGE_TRACKS); tracks && tracks->GetImage())
        for (const TrackMark* mark : trackMarks)
        {
            // A track mark is drawn from the left of the tracks image, as wide as its
            // left-to-right span, and only for spans of 1 to 643 pixels.
            const int length = int(mark->right - mark->left);
            if (length > 0 && length < 644)
                g->DrawImage(tracks->GetImage(), int(mark->left), 455, Vexo::Rect(0, 0, length, 17));
        }
    if (SpriteSheet* craterSheet = Sheet(IMAGE_CRATER))
        for (const Crater* crater : craters)
        {
            // Above 511 a crater is opaque; below that alpha is half its life, life 300 giving
            // 150, and a negative life gives 0.
            const int alpha = crater->life <= 511 ? std::max(crater->life / 2, 0) : 255;
            DrawStyle style(g, true, false, Vexo::Color(255, 255, 255, alpha));
            craterSheet->DrawCel(g, int(crater->x), 460, true, crater->column);
        }
    if (SpriteSheet* glow = Sheet(IMAGE_BULLETGLOW))
        for (const GroundPuff* puff : groundPuffs)
        {
            const int a = std::min(puff->brightness, 255);
            // Brightness 200 gives a = 200 and b = 145, so an enemy puff glows (200, 145, 200) and
            // a player's (145, 200, 200), added to what lies beneath.
            const int b = std::max(2 * a - 255, 0);
            DrawStyle style(g, true, true, puff->kind == 0 ? Vexo::Color(a, b, a) : Vexo::Color(b, a, a));
            glow->DrawCel(g, int(puff->x), 460, true, puff->kind);
        }
}

void Battlefield::DrawCraftAndTank(Vexo::Graphics* g) const
{
    for (const EnemyCraft* c : craft)
        c->Draw(g);
    // The tank is drawn only while present, when readyCountdown is 0.
    if (readyCountdown == 0)
        DrawTank(*app, this, g, tank.x, tank.y, int(tank.treadFrame), int(tank.gunColumn));
    if (SpriteSheet* casing = Sheet(IMAGE_CASING))
        for (const Casing* c : casings)
            casing->DrawCel(g, int(c->x), int(c->y), true, 0);
    if (stopRun < 1000.0)
        if (SpriteSheet* pump = Sheet(IMAGE_GASPUMP))
        {
            pump->DrawCel(g, int(stopRun) - 65, 455, true, 0);
            pump->DrawCel(g, int(stopRun) + 55, 455, true, 0);
        }
    if (tank.shieldGlow > 0.0)
        if (SpriteSheet* zap = Sheet(IMAGE_SHIELDZAP))
        {
            // Glow 9 gives grey int(9 × 28.3) = 254, and the whole number of the glow picks the
            // cel.
            const int grey = int(tank.shieldGlow * 28.3);
            DrawStyle style(g, true, true, Vexo::Color(grey, grey, grey));
            zap->DrawCel(g, int(tank.x), tank.y + 2, true, int(tank.shieldGlow));
        }
}

// [SECTION] Effects and projectiles (steps 17 to 20)

void Battlefield::DrawEffects(Vexo::Graphics* g) const
{
    particles.Draw(g);
    if (SpriteSheet* sheet = Sheet(IMAGE_EXPLOSION); sheet && sheet->GetImage())
    {
        // The explosion's frames lie side by side in one row, each a cel wide.
        const int frameSize = sheet->GetCelWidth();
        const bool nearest = g->GetNearestStretch();
        for (const Explosion* e : explosions)
        {
            const int frame = std::clamp(int(e->frame), 0, sheet->GetColumns() - 1);
            // Explosions are drawn additively only without hardware acceleration.
            DrawStyle style(g, false, !app->IsAccelerated(), Vexo::Color::White());
            const Vexo::Rect source(frame * frameSize, 0, frameSize, sheet->GetCelHeight());
            const Vexo::Rect place(int(e->x) - e->width / 2, int(e->y) - e->height / 2, e->width, e->height);
            // A placement the exact size of a frame is drawn unscaled.
            if (place.width == source.width && place.height == source.height)
            {
                g->DrawImage(sheet->GetImage(), place.x, place.y, source); // the boss's blasts
                continue;
            }
            // The soft blast is stretched by little: the nearest pixel looks the same as
            // filtering and costs a fraction of it.
            g->SetNearestStretch(true);
            g->DrawImage(sheet->GetImage(), place, source);
            // The caller's stretch setting is put back after each scaled blast.
            g->SetNearestStretch(nearest);
        }
    }
    for (const ScoreText* text : scoreTexts)
        text->Draw(g);
    for (const BattleObject* crate : partCrates)
        crate->Draw(g);
    powerUps.Draw(g);
}

void Battlefield::DrawProjectiles(Vexo::Graphics* g) const
{
    if (SpriteSheet* glow = Sheet(IMAGE_STATICGLOW))
        for (const Spark* spark : sparks)
        {
            // A spark's brightness sets a grey that is added to the frame.
            DrawStyle style(g, true, true,
                            Vexo::Color(spark->brightness, spark->brightness, spark->brightness));
            glow->DrawCel(g, int(spark->x), int(spark->y), true, spark->column);
        }
    for (const BattleObject* burst : flakBursts)
        burst->Draw(g);
    for (const Target* target : targets)
        if (!target->behind)
            target->Draw(g);
    // Bullets without a sheet are not drawn.
    for (const Bullet* b : bullets)
        if (b->sheet)
            b->sheet->DrawCel(g, int(b->x), int(b->y), true, b->column, b->row);
    if (SpriteSheet* flashSheet = Sheet(IMAGE_MUZZLEFLASH))
        for (const MuzzleFlash* flash : muzzleFlashes)
        {
            DrawStyle style(g, false, true, Vexo::Color::White());
            // A flash's life picks its cel: life 1 shows cel 0.
            flashSheet->DrawCel(g, int(flash->x), int(flash->y), true, int(flash->life) - 1);
        }
}

// [SECTION] Flashes, indicators, banners (steps 21 to 26)

void Battlefield::DrawFlashes(Vexo::Graphics* g) const
{
    if (nukeFlash != 0.0)
    {
        const int f = int(nukeFlash);
        // The nuke flash adds orange over the whole screen: f 200 adds (200, 50, 0).
        DrawStyle style(g, false, true, Vexo::Color(f, f / 4, 0));
        g->FillRect(-320, 0, 640, 480);
    }
    if (shake > 0)
    {
        // Shake adds an equal grey over the whole screen.
        DrawStyle style(g, false, true, Vexo::Color(shake, shake, shake));
        g->FillRect(-320, 0, 640, 480);
    }
    const int t = tank.lossFlash;
    // The tank-loss flash is drawn for lossFlash 1 to 24.
    if (t >= 1 && t <= 24)
    {
        DrawStyle style(g, false, true, Vexo::Color::White());
        // At t = 8, k = sin(1) × 1.3 + 0.2 ≈ 1.29, so the flash image is about 258 by 194 pixels,
        // centred across lossX.
        const double k = std::sin(t * 0.125) * 1.3 + 0.2;
        if (SpriteSheet* flash = Sheet(IMAGE_TANKFLASH); flash && flash->GetImage())
            g->DrawImage(
                flash->GetImage(),
                Vexo::Rect(int(tank.lossX - k * 100), int(tank.y - k * 150 + 40), int(k * 200), int(k * 150)),
                Vexo::Rect(0, 0, flash->GetImage()->GetWidth(), flash->GetImage()->GetHeight()));
        // The white wash fades by 10 per update: t 1 adds 240 and t 24 adds 10.
        const int grey = std::max(250 - 10 * t, 0);
        g->SetColor(Vexo::Color(grey, grey, grey));
        g->FillRect(-320, 0, 640, 480);
    }
}

void Battlefield::DrawIndicators(Vexo::Graphics* g) const
{
    SpriteSheet* icon = Sheet(IMAGE_NUKEICON);
    const int nukes = NukeCount();
    // With no nukes and the hint timer running, the warning blinks: it shows when noNukesTimer %
    // 30 is 11 to 29, 19 updates of every 30.
    if (nukes <= 0 && noNukesTimer != 0)
    {
        if (noNukesTimer % 30 > 10)
        {
            if (Vexo::ImageFont* font = app->GetFont(kHudFont))
            {
                g->SetFont(font);
                g->SetColor(Vexo::Color(255, 0, 0));
                g->DrawString("NO NUKES - COLLECT", -305, 55);
                g->SetColor(Vexo::Color::White());
            }
            if (icon)
                icon->DrawCel(g, -120, 50, true, 0);
        }
    }
    else if (icon && !PastMissionEnd())
        for (int i = 0; i < nukes; ++i)
            icon->DrawCel(g, 30 * i - 300, 50, true, 0);
}

void Battlefield::DrawBanners(Vexo::Graphics* g) const
{
    // Banners are drawn in list order, so later ones lie on top.
    for (const Banner* banner : banners)
        banner->Draw(g);
}

} // namespace IronBarrage
