// The high-score screen: survival times, the LVL column and the rank insignia (the last two
// ranks share the sheet's highest one), the blinking new entry on its own table only, the
// sparks, and resetting a table after the question.

#include "ScreenRig.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include "game/screens/ConfirmDialog.h"
#include "game/screens/HighScoreScreen.h"

#include <gtest/gtest.h>

#include <climits>

using namespace IronBarrage;
using ScreenTest::MenuRig;

namespace
{

// The values show 200 units to a second: 12000 is 01:00 and 720000 is one hour, the point where
// hours are shown. Partial seconds are dropped, so 199 is 00:00, and negative values show 00:00.
// INT_MAX / 200 = 10737418 s, which is 2982 h 36 min 58 s.
TEST(HighScoreScreen, TimesLevelsAndInsignia)
{
    const struct
    {
        int value;
        const char* shown;
    } times[] = {{0, "00:00"},
                 {199, "00:00"},
                 {200, "00:01"},
                 {12000, "01:00"},
                 {719999, "59:59"},
                 {720000, "1:00:00"},
                 {720000 * 25 + 12345, "25:01:01"},
                 {-5, "00:00"},
                 {INT_MAX, "2982:36:58"}};
    for (const auto& t : times)
        EXPECT_EQ(HighScoreScreen::FormatSurvivalTime(t.value), t.shown) << t.value;

    // Shows the level plus one, except that 19 shows WIN.
    EXPECT_EQ(HighScoreScreen::FormatLevel(0), "1");
    EXPECT_EQ(HighScoreScreen::FormatLevel(18), "19");
    EXPECT_EQ(HighScoreScreen::FormatLevel(19), "WIN");

    const struct
    {
        int highestMission;
        int column; // -1: no insignia
    } insignia[] = {{0, -1}, {-3, -1}, {1, 0}, {18, 17}, {19, 18}, {20, 18}, {INT_MAX, 18}};
    for (const auto& i : insignia)
        EXPECT_EQ(HighScoreScreen::InsigniaColumn(i.highestMission), i.column) << i.highestMission;
}

// Sheets whose pixels tell where they were drawn: a black background and red insignia whose
// green channel is ten times their column.
void MarkSheets(ScreenTest::ScreenRig& rig)
{
    // A 2 x 2 black picture replaces the background, so only the table box and the insignia
    // lighten the canvas.
    auto black = std::make_unique<Vexo::MemoryImage>();
    std::vector<uint32_t> blackPixels(4, 0xFF000000u);
    black->SetBits(blackPixels.data(), 2, 2);
    rig.app.GetSheet(IMAGE_NUKEBG)->SetImage(std::move(black), 1, 1);

    constexpr int kCel = 8;
    std::vector<uint32_t> pixels(size_t(19 * kCel * kCel));
    for (int y = 0; y < kCel; ++y)
        for (int x = 0; x < 19 * kCel; ++x)
            pixels[size_t(y * 19 * kCel + x)] = 0xFFFF0000u | uint32_t((x / kCel) * 10) << 8;
    auto insignia = std::make_unique<Vexo::MemoryImage>();
    insignia->SetBits(pixels.data(), 19 * kCel, kCel);
    rig.app.GetSheet(IMAGE_SMALLINSIGNIA)->SetImage(std::move(insignia), 19, 1);
}

TEST(HighScoreScreen, MissionRowsShowTheirInsigniaWithinTheSheet)
{
    MenuRig rig;
    MarkSheets(rig);
    // The rows cover no insignia (0 and -1), the first and last columns, the cap (20 and 1000) and
    // an ordinary mission (5).
    const int highest[HighScoreTable::kEntries] = {0, 1, 2, 18, 19, 20, 1000, -1, 5, 0};
    for (int i = 0; i < HighScoreTable::kEntries; ++i)
    {
        HighScoreEntry& entry = rig.app.missionScores.entries[size_t(i)];
        entry.name = i == 0 ? "\xe9\xff lower case" : "x"; // bytes above 127 upper-case safely
        entry.mission = 19;
        entry.highestMission = highest[i];
    }
    ASSERT_TRUE(rig.app.ShowHighScores(false, HighScoreScreen::kNoHighlight));
    Vexo::MemoryImage canvas;
    canvas.Create(640, 480);
    Vexo::Graphics g(&canvas);
    rig.app.highScores->Draw(&g);
    for (int i = 0; i < HighScoreTable::kEntries; ++i)
    {
        const int column = HighScoreScreen::InsigniaColumn(highest[i]);
        // Top-left at (548, baseline - 24).
        const uint32_t pixel = canvas.GetPixel(550, 100 + 35 * i - 22);
        SCOPED_TRACE(testing::Message() << "row " << i << " highest mission " << highest[i]);
        // Blending over the half-transparent table box may round a channel down by one.
        const int red = int(pixel >> 16) & 0xFF;
        const int green = int(pixel >> 8) & 0xFF;
        if (column < 0)
        {
            // Where there is no insignia only the black background and the table box remain, so
            // red stays well below the insignia's full red.
            EXPECT_LT(red, 0xF0) << "no insignia";
        }
        else
        {
            EXPECT_GE(red, 0xFD);
            EXPECT_NEAR(green, column * 10, 2);
        }
    }
}

// True when some pixel in the rectangle is nearly white.
bool HasWhite(const Vexo::MemoryImage& canvas, const Vexo::Rect& r)
{
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
        {
            const uint32_t p = canvas.GetPixel(x, y);
            // Nearly white means all three channels are above 200, the same test the label checks
            // use.
            if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200)
                return true;
        }
    return false;
}

TEST(HighScoreScreen, TheNewEntryBlinksOnItsOwnTableOnly)
{
    // Over a period of 40 updates the alpha is 254 at 0 and 40, 0 at 20, and about half at 10.
    EXPECT_EQ(HighScoreScreen::BlinkAlpha(0), 254);
    EXPECT_EQ(HighScoreScreen::BlinkAlpha(20), 0);
    EXPECT_EQ(HighScoreScreen::BlinkAlpha(40), 254);
    EXPECT_NEAR(HighScoreScreen::BlinkAlpha(10), 127, 1);

    MenuRig rig;
    if (!rig.HasFonts())
        GTEST_SKIP() << "the generated fonts are missing";
    MarkSheets(rig);
    // Opens the survival table with row 3 as the new entry.
    ASSERT_TRUE(rig.app.ShowHighScores(true, 3));
    HighScoreScreen* screen = rig.app.highScores.get();
    EXPECT_TRUE(screen->IsShowingSurvival());
    EXPECT_TRUE(screen->IsHighlightSurvival());

    // The name column of a row: 200 pixels from x 70, starting 18 above the baseline.
    auto nameArea = [](int row) { return Vexo::Rect(70, 100 + 35 * row - 18, 200, 20); };
    auto draw = [&](Vexo::MemoryImage& canvas)
    {
        canvas.Create(640, 480);
        Vexo::Graphics g(&canvas);
        screen->Draw(&g);
    };
    // 300 is 40 * 7 + 20, which lands on the zero-alpha point of the 40-update period.
    rig.app.updateCount = 40 * 7 + 20; // the blink's dark moment
    Vexo::MemoryImage canvas;
    draw(canvas);
    EXPECT_FALSE(HasWhite(canvas, nameArea(3))) << "the new survival entry is dark";
    EXPECT_TRUE(HasWhite(canvas, nameArea(2)));

    rig.Click(screen->GetButton(HighScoreScreen::kMissionId));
    EXPECT_FALSE(screen->IsShowingSurvival());
    draw(canvas);
    // The mission table's row 3 stays white, so the highlight belongs only to the table it was
    // made on.
    EXPECT_TRUE(HasWhite(canvas, Vexo::Rect(60, 100 + 35 * 3 - 18, 200, 20)))
        << "no blink on the other table";

    rig.Click(screen->GetButton(HighScoreScreen::kSurvivalId));
    // 280 is a whole number of periods, where the alpha is back at 254.
    rig.app.updateCount = 40 * 7;
    draw(canvas);
    EXPECT_TRUE(HasWhite(canvas, nameArea(3))) << "and bright again";
}

TEST(HighScoreScreen, SparksRiseInRowsAndFadeWithin67Updates)
{
    MenuRig rig;
    ASSERT_TRUE(rig.app.ShowHighScores(false, HighScoreScreen::kNoHighlight));
    HighScoreScreen* screen = rig.app.highScores.get();
    // Steps until updateCount sits one before a multiple of kSparkInterval, so the next step is
    // the one that adds a row.
    while (rig.app.updateCount % HighScoreScreen::kSparkInterval != HighScoreScreen::kSparkInterval - 1)
        rig.Steps(1);
    const size_t before = screen->GetSparks().size();
    rig.Steps(1);
    ASSERT_EQ(screen->GetSparks().size(), before + 17);
    std::vector<HighScoreScreen::Spark> row(screen->GetSparks().end() - 17, screen->GetSparks().end());
    for (size_t i = 0; i < row.size(); ++i)
    {
        // A row has 17 sparks spaced 40 pixels apart from x 0. Each starts at y 520 with a speed
        // in [1, 4) and has already moved once.
        EXPECT_EQ(row[i].x, 40.0 * double(i));
        EXPECT_GE(row[i].speed, 1.0);
        EXPECT_LT(row[i].speed, 4.0);
        EXPECT_DOUBLE_EQ(row[i].y, 520.0 - row[i].speed) << "moved in the step it appeared";
    }
    // The oldest row is the faintest by far: each later row is 10 steps (0.15) brighter.
    auto rowLeft = [&]
    {
        // Counts sparks fainter than 0.05, which at this point can only be the oldest row.
        size_t n = 0;
        for (const auto& s : screen->GetSparks())
            n += s.brightness < 0.05;
        return n;
    };
    rig.Steps(65);
    EXPECT_EQ(rowLeft(), 17u);
    rig.Steps(1);
    // 66 updates after appearing the row is still there, faint; at 67 it is gone. At most seven
    // rows are alive at once.
    EXPECT_EQ(rowLeft(), 0u) << "gone 67 updates after it appeared";
    EXPECT_LE(screen->GetSparks().size(), 7u * 17u) << "at most seven rows at a time";
}

TEST(HighScoreScreen, ResetAsksAndClearsOnlyTheAnsweredTable)
{
    MenuRig rig;
    const std::string file = rig.app.userDataFolder + kHighScoresFile;
    // Each case opens on one table with row 2 highlighted, switches to the table to reset, and
    // answers the question. The highlight is cleared only when the reset table is the highlighted
    // one.
    const struct
    {
        const char* what;
        bool highlightSurvival; // the screen opens on this table with row 2 highlighted
        bool resetSurvival;     // the table shown when RESET is clicked
        bool yes;
        int highlightAfter;
    } cases[] = {
        {"survival reset under its highlight", true, true, true, HighScoreScreen::kNoHighlight},
        {"mission reset keeps the survival highlight", true, false, true, 2},
        {"NO changes nothing", false, false, false, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (HighScoreTable* table : {&rig.app.missionScores, &rig.app.survivalScores})
            for (HighScoreEntry& entry : table->entries)
                entry = HighScoreEntry{"Zed", 7, 1, 1};
        // Removing the file first lets its existence afterwards show whether a save happened.
        std::filesystem::remove(file);

        ASSERT_TRUE(rig.app.ShowHighScores(c.highlightSurvival, 2));
        HighScoreScreen* screen = rig.app.highScores.get();
        rig.Click(
            screen->GetButton(c.resetSurvival ? HighScoreScreen::kSurvivalId : HighScoreScreen::kMissionId));
        rig.Click(screen->GetButton(HighScoreScreen::kResetId));
        auto* question = rig.Open<ConfirmDialog>(ConfirmDialog::kDialogId);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->title, "RESET SCORES?");
        EXPECT_EQ(question->GetBounds(), Vexo::Rect(140, 115, 360, 250));
        EXPECT_NE(question->body.find(c.resetSurvival ? "SURVIVAL Mode" : "MISSION Mode"), std::string::npos);
        // The YES button's id tells which table the answer resets, while NO has one shared id.
        EXPECT_EQ(question->GetYesButton()->id, c.resetSurvival ? HighScoreScreen::kResetSurvivalYesId
                                                                : HighScoreScreen::kResetMissionYesId);
        EXPECT_EQ(question->GetNoButton()->id, HighScoreScreen::kResetNoId);

        rig.Click(c.yes ? question->GetYesButton() : question->GetNoButton());
        EXPECT_EQ(rig.app.FindDialog(ConfirmDialog::kDialogId), nullptr);
        EXPECT_EQ(screen->GetHighlightedRow(), c.highlightAfter);

        HighScoreTable mission, survival;
        MakeDefaultHighScores(mission, survival);
        const bool missionReset = c.yes && !c.resetSurvival;
        const bool survivalReset = c.yes && c.resetSurvival;
        EXPECT_EQ(rig.app.missionScores.entries[0].score, missionReset ? mission.entries[0].score : 7);
        EXPECT_EQ(rig.app.survivalScores.entries[9].score, survivalReset ? survival.entries[9].score : 7);
        EXPECT_EQ(GameTest::Exists(file), c.yes) << "saved only after YES";
        if (c.yes)
        {
            EXPECT_EQ(GameTest::ReadBytes(file).size(), kHighScoreFileSize);
        }
        // Closes the screen and runs the deferred deletion, so the next case opens a new screen.
        rig.app.CloseHighScores();
        rig.app.ProcessSafeDeleteList();
    }
}

} // namespace
