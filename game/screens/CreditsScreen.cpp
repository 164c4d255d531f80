/*
 * Scrolls the credit lines upward over the credits picture, beside a black polygon flag that waves
 * from a fixed pole. The constructor loads the lines, adds up the list's height from the same font
 * heights that Draw later steps by, pins the flag's two pole corners and shapes the rest. Each
 * Update moves the wave phase and the scroll offset, restarting the list below the screen once it
 * has passed the top. A press closes the screen only once it has the focus, either from
 * FocusGained or from an earlier press.
 */
#include "game/screens/CreditsScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace IronBarrage
{

namespace
{

// The wave phase falls by this much each update and is wrapped back into 0 to kFullTurn.
constexpr double kPhaseStep = 0.1;
constexpr double kFullTurn = 6.283185307179586;
// The pole runs down x 88 from y 44 to y 148; these two corners never move.
constexpr int kPoleX = 88;
constexpr int kFlagTop = 44;
constexpr int kFlagBottom = 148;
constexpr int kFlagStep = 22;      // between two points along the flag
constexpr int kHeadingShift = -85; // headings are centred this far left of the screen's centre
constexpr int kTitleX = 15;
constexpr int kLineX = 185;
constexpr int kMiddleRow = 240; // lines are brightest here

// Gives 0 when there is no app or no such font, so that kind of line then adds nothing to
// listHeight.
int FontHeight(GameApp* app, int fontId)
{
    Vexo::ImageFont* font = app ? app->GetFont(fontId) : nullptr;
    return font ? font->GetHeight() : 0;
}

} // namespace

CreditsScreen::CreditsScreen(GameApp* gameApp) : app(gameApp)
{
    lines = LoadCredits("data\\credits.xml");
    // These advances must equal Draw's, or the restart in Update would come too early or too late
    // for what is drawn.
    const int headingAdvance = 2 * FontHeight(app, FONT_RUBBERSTAMP_LET20);
    const int lineAdvance = FontHeight(app, FONT_NORMAL);
    for (const CreditLine& line : lines)
    {
        // Titles add no height: Draw prints a title on the same baseline as the line after it, at
        // x 15 instead of 185.
        if (line.kind == CREDIT_HEADING)
            listHeight += headingAdvance;
        else if (line.kind == CREDIT_LINE || line.kind == CREDIT_BLANK)
            listHeight += lineAdvance;
    }
    // Points 0 and 15 are the pole ends; ShapeFlag fills 1 to 7 along the top edge and 14 down to
    // 8 back along the bottom, so the polygon runs out along the top and returns along the bottom.
    flag[0] = Vexo::Point(kPoleX, kFlagTop);
    flag[kFlagPoints - 1] = Vexo::Point(kPoleX, kFlagBottom);
    ShapeFlag();
    // Mouse input passes through until the screen has the focus.
    mouseVisible = false;
    Resize(0, 0, 640, 480);
}

CreditsScreen::~CreditsScreen()
{
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
    if (app && app->credits.get() == this)
        app->credits = nullptr;
}

void CreditsScreen::ShapeFlag()
{
    // The flag hangs from the pole and waves more towards its free end.
    for (int k = 1; k <= 7; ++k)
    {
        // For k = 7 this is 88 + 154 = 242, the free end.
        const int px = kPoleX + kFlagStep * k;
        const double amplitude = 2.0 * k;
        // The wave term lies between 0 and 2, so point k drops by up to 4k pixels; at k = 7 that
        // is up to 28. Because the phase falls over time, each crest moves towards the free end.
        const double wave = std::sin(0.8 * k + phase) + 1.0;
        flag[size_t(k)] = Vexo::Point(px, int(amplitude * wave + kFlagTop));
        // The bottom point gets the same drop as the top one, so the flag keeps its 104-pixel
        // height at every point.
        flag[size_t(kFlagPoints - 1 - k)] = Vexo::Point(px, int(amplitude * wave + kFlagBottom));
    }
}

void CreditsScreen::Update()
{
    Widget::Update();
    phase -= kPhaseStep;
    if (phase < 0.0)
        phase += kFullTurn;
    ShapeFlag();
    // The offset is the y of the first line, so lowering it moves the whole list up by a quarter
    // pixel.
    scrollOffset -= kScrollStep;
    // Once the last line has left the top, the list starts again from below.
    if (listHeight + scrollOffset < 0.0)
        scrollOffset = kStartOffset;
    MarkDirty();
}

void CreditsScreen::Draw(Vexo::Graphics* g)
{
    if (!app)
        return;
    if (SpriteSheet* background = app->GetSheet(IMAGE_CREDITS))
        background->DrawCel(g, 0, 0, false, 0);

    g->SetColor(Vexo::Color(0, 0, 0));
    g->PolyFill(flag.data(), kFlagPoints, false);

    Vexo::ImageFont* heading = app->GetFont(FONT_RUBBERSTAMP_LET20);
    Vexo::ImageFont* normal = app->GetFont(FONT_NORMAL);
    const int headingAdvance = heading ? 2 * heading->GetHeight() : 0;
    const int lineAdvance = normal ? normal->GetHeight() : 0;
    int y = 0;
    for (const CreditLine& line : lines)
    {
        // y adds up only the advances of the lines before this one, so it matches the sum that
        // built listHeight.
        const double ly = y + scrollOffset;
        // Lines at exactly 0 or 480 are skipped, but they still advance y.
        const bool onScreen = ly > 0.0 && ly < 480.0;
        const int baseline = int(ly);
        // Alpha is 255 from y 120 to 360 and falls by 2 per pixel outside that range. At y 10 it
        // is 495 - 460 = 35, and it stays positive inside the screen.
        const int alpha = std::min(255, 495 - 2 * std::abs(int(kMiddleRow - ly)));
        switch (line.kind)
        {
        case CREDIT_HEADING:
            if (onScreen)
            {
                // Drawing through a copy keeps the shift and the font out of g, which the later
                // lines still use.
                Vexo::Graphics moved(*g);
                moved.Translate(kHeadingShift, 0);
                moved.SetFont(heading);
                moved.SetColor(Vexo::Color(255, 255, 255, alpha));
                DrawCentredText(&moved, baseline, line.text);
            }
            y += headingAdvance;
            break;
        // No advance, so the next line shares this title's baseline.
        case CREDIT_TITLE:
            if (onScreen)
            {
                g->SetFont(normal);
                g->SetColor(Vexo::Color(255, 255, 0, alpha));
                DrawColouredText(g, line.text, kTitleX, baseline, 0, Vexo::kJustifyLeft, true);
            }
            break;
        case CREDIT_LINE:
            if (onScreen)
            {
                g->SetFont(normal);
                g->SetColor(Vexo::Color(255, 255, 255, alpha));
                DrawColouredText(g, line.text, kLineX, baseline, 0, Vexo::kJustifyLeft, true);
            }
            y += lineAdvance;
            break;
        // Blank rows move down by one line and draw nothing.
        default: // blank
            y += lineAdvance;
            break;
        }
    }
}

void CreditsScreen::FocusGained()
{
    // Nothing changes when the pointer is already over a screen that has mouseVisible set.
    if (isOver && mouseVisible)
        return;
    hasFocus = true;
    mouseVisible = true;
}

void CreditsScreen::MouseDown(int mx, int my, int code)
{
    Widget::MouseDown(mx, my, code);
    // A press that comes before the focus only arms the screen; the next press closes it.
    const bool armed = hasFocus;
    hasFocus = true;
    if (armed)
        Close();
}

void CreditsScreen::Close()
{
    // When the app holds this screen, the app does the teardown itself.
    if (app && app->credits.get() == this)
    {
        app->CloseCredits();
        return;
    }
    if (manager)
        manager->RemoveWidget(this);
    // Deletion waits because Close runs inside this widget's own MouseDown.
    if (Vexo::gVexoApp)
        Vexo::gVexoApp->DeleteWidgetLater(this);
}

} // namespace IronBarrage
