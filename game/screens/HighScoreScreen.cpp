/*
 * Shows the top-ten table for mission or survival over an animated background of rising sparks.
 * Four buttons switch tables, go back to the main menu or reset a table. The buttons are separate
 * widgets kept in the same manager and stacked above the screen. Update spawns, moves and fades
 * the sparks. Draw paints the background, the sparks, the table frame and the rows, with the row
 * of the new result blinking. A reset is asked through a modal ConfirmDialog whose answer comes
 * back to OnButtonClick as a click with its own id.
 */
#include "game/screens/HighScoreScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"
#include "game/screens/ConfirmDialog.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace IronBarrage
{

namespace
{

// One button's id, label, body tint and fixed screen rectangle; the constructor and Resize read
// kButtons by index.
struct ButtonSpec
{
    int id;
    const char* label;
    Vexo::Color tint;
    Vexo::Rect place;
};

// In the order of the ids.
const ButtonSpec kButtons[] = {
    {HighScoreScreen::kMainId, "MAIN", Vexo::Color(128, 64, 32), Vexo::Rect(480, 440, 110, 30)},
    {HighScoreScreen::kMissionId, "MISSION", Vexo::Color(64, 128, 255), Vexo::Rect(50, 440, 140, 30)},
    {HighScoreScreen::kSurvivalId, "SURVIVAL", Vexo::Color(64, 128, 255), Vexo::Rect(200, 440, 150, 30)},
    {HighScoreScreen::kResetId, "RESET", Vexo::Color(0, 128, 0), Vexo::Rect(360, 440, 110, 30)},
};

constexpr int kSparkStartY = 520; // below the bottom edge
constexpr int kSparkSpacing = 40;
constexpr int kFirstRowBaseline = 100;
constexpr int kRowSpacing = 35;
constexpr int kMissionShift = -10; // the mission title's centring, kept for its rows
// Times count 200 units a second, so kUnitsPerMinute is 12000 and kUnitsPerHour is 720000.
constexpr int kUnitsPerSecond = 200;
constexpr int kUnitsPerMinute = 60 * kUnitsPerSecond;
constexpr int kUnitsPerHour = 60 * kUnitsPerMinute;
constexpr int kInsigniaColumns = 19;
constexpr double kBlinkStep = 0.15707957651346172; // a quarter turn in 10 steps

std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string ResetQuestion(const char* mode)
{
    return std::string("Are you sure you want reset ") + mode +
           " Mode high scores to their defaults?\n\nThis will reset all scores that have been recorded.";
}

} // namespace

HighScoreScreen::HighScoreScreen(GameApp* gameApp, bool showSurvival, int highlighted)
    : app(gameApp), showingSurvival(showSurvival),
      highlightedRow(highlighted >= 0 && highlighted < kNoHighlight ? highlighted : kNoHighlight)
{
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i] = std::make_unique<GameButton>(app, this, kButtons[i].id);
        buttons[i]->label = kButtons[i].label;
        buttons[i]->tint = kButtons[i].tint;
    }
    // A highlighted result belongs to the table the screen opens on: the table of the mode
    // that was just played (the final movie's entry is a mission entry).
    highlightIsSurvival = showSurvival;
    Resize(0, 0, 640, 480);
}

HighScoreScreen::~HighScoreScreen()
{
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
    // The application's pointer is cleared only when it refers to this screen, so it never refers
    // to a destroyed screen.
    if (app && app->highScores.get() == this)
        app->highScores = nullptr;
}

void HighScoreScreen::OnAdded(Vexo::WidgetManager* newManager)
{
    Widget::OnAdded(newManager);
    if (!newManager)
        return;
    // The buttons are added to the same manager as the screen; OnRemoved takes them out only if
    // they are still there.
    for (auto& button : buttons)
        newManager->AddWidget(button.get());
}

void HighScoreScreen::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Widget::OnRemoved(oldManager);
    if (!oldManager)
        return;
    for (auto& button : buttons)
        if (oldManager->HasWidget(button.get()))
            oldManager->RemoveWidget(button.get());
}

void HighScoreScreen::OnReordered()
{
    if (!manager)
        return;
    // Each button is placed above the one before, starting from the screen itself, so after any
    // restacking the buttons sit above the screen in kButtons order.
    Vexo::Widget* previous = this;
    for (auto& button : buttons)
    {
        if (!manager->HasWidget(button.get()))
            continue;
        manager->PlaceAbove(button.get(), previous);
        previous = button.get();
    }
}

void HighScoreScreen::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Widget::Resize(newX, newY, newWidth, newHeight);
    // The arguments move only the screen; the buttons always go to their fixed rectangles from
    // kButtons.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->Resize(kButtons[i].place);
}

GameButton* HighScoreScreen::GetButton(int buttonId) const
{
    return buttonId >= 0 && buttonId < int(buttons.size()) ? buttons[size_t(buttonId)].get() : nullptr;
}

// [SECTION] Formats

std::string HighScoreScreen::FormatSurvivalTime(int value)
{
    // Example: 750000 units is 1 hour, 62 % 60 = 2 minutes and 3750 % 60 = 30 seconds, giving
    // "1:02:30".
    const int v = std::max(value, 0);
    char text[32];
    if (v < kUnitsPerHour)
        std::snprintf(text, sizeof text, "%02i:%02i", v / kUnitsPerMinute % 60, v / kUnitsPerSecond % 60);
    else
        std::snprintf(text, sizeof text, "%i:%02i:%02i", v / kUnitsPerHour, v / kUnitsPerMinute % 60,
                      v / kUnitsPerSecond % 60);
    return text;
}

std::string HighScoreScreen::FormatLevel(int mission)
{
    // Missions are stored from 0 and shown from 1, so 0 shows "1"; any value past kLastMission
    // shows "WIN".
    if (mission > kLastMission)
        return "WIN";
    return std::to_string(mission + 1);
}

int HighScoreScreen::InsigniaColumn(int highestMission)
{
    // A highest mission of 0 or less has no insignia. Mission 1 uses column 0, and anything from
    // 19 up uses column 18.
    if (highestMission <= 0)
        return -1;
    // The sheet has 19 insignia: the last two ranks share the highest one.
    return std::min(highestMission - 1, kInsigniaColumns - 1);
}

int HighScoreScreen::BlinkAlpha(int updateCount)
{
    // The double modulo keeps the phase in 0 to 39 even for negative counts: -1 gives phase 39.
    const int phase = ((updateCount % 40) + 40) % 40;
    // Alpha runs from 254 at phase 0 down to about 0 at phase 20 and back up again, one full cycle
    // every 40 updates.
    return int((std::cos(phase * kBlinkStep) + 1.0) * 127.0);
}

// [SECTION] Update and drawing

void HighScoreScreen::Update()
{
    Widget::Update();
    // Every kSparkInterval updates, a new row of kSparksPerRow sparks starts below the bottom
    // edge, 40 pixels apart from x 0. Each rises 1 plus Next(3000) thousandths of a pixel per
    // update.
    if (app && app->updateCount % kSparkInterval == 0)
    {
        for (int i = 0; i < kSparksPerRow; ++i)
        {
            const double speed = app->gameRandom.Next(3000) * 0.001 + 1.0;
            sparks.push_back(Spark{double(i * kSparkSpacing), double(kSparkStartY), 1.0, speed});
        }
    }
    for (Spark& spark : sparks)
    {
        spark.y -= spark.speed;
        spark.brightness -= kSparkFade;
    }
    // Each spark loses kSparkFade brightness per update and is erased once it reaches 0, so the
    // list never grows without bound.
    sparks.erase(
        std::remove_if(sparks.begin(), sparks.end(), [](const Spark& s) { return s.brightness <= 0.0; }),
        sparks.end());
    MarkDirty();
}

void HighScoreScreen::DrawCentredAt(Vexo::Graphics* g, int centreX, int baseline, const std::string& text)
{
    Vexo::Graphics moved(*g);
    // DrawCentredText centres across the widget's width, so shifting by centreX - width / 2
    // centres the text at centreX instead. With width 640 and centreX 240, the shift is -80.
    moved.Translate(centreX - width / 2, 0);
    DrawCentredText(&moved, baseline, text);
}

void HighScoreScreen::Draw(Vexo::Graphics* g)
{
    if (!app)
        return;
    if (SpriteSheet* background = app->GetSheet(IMAGE_NUKEBG))
        background->DrawCel(g, 0, 0, false, 0);

    if (SpriteSheet* fire = app->GetSheet(IMAGE_FIRE))
    {
        Vexo::Graphics glow(*g);
        glow.SetTintImages(true);
        glow.SetDrawMode(Vexo::DrawMode::Additive);
        for (const Spark& spark : sparks)
        {
            const double b = spark.brightness;
            // Red saturates first as brightness falls: 0.5 gives (255, 255, 128) and 0.1 gives
            // (102, 51, 25), so fading sparks turn from yellow-white to dim red.
            glow.SetColor(Vexo::Color(std::min(255, int(b * 1024)), std::min(255, int(b * 512)),
                                      std::min(255, int(b * 256))));
            fire->DrawCel(&glow, int(spark.x), int(spark.y), true, 0);
        }
    }

    // The table box with its darker header band.
    g->SetColor(Vexo::Color(0, 0, 0, 64));
    g->FillRect(50, 50, 540, 380);
    // The header band is filled a second time over the box fill, which doubles its darkening.
    g->FillRect(50, 50, 540, 20);
    g->SetColor(Vexo::Color(0, 0, 0));
    g->DrawRect(50, 50, 540, 380);
    g->DrawLine(50, 70, 590, 70);
    if (showingSurvival)
        g->DrawLine(440, 50, 440, 430);
    else
        for (int columnX : {310, 460, 530})
            g->DrawLine(columnX, 50, columnX, 430);

    g->SetColor(Vexo::Color(255, 255, 255));
    g->SetFont(app->GetFont(FONT_OUTLINED));
    if (showingSurvival)
    {
        DrawCentredAt(g, 240, 67, "PLAYER NAME");
        DrawCentredAt(g, 515, 67, "TIME");
    }
    else
    {
        DrawCentredAt(g, 180, 67, "PLAYER NAME");
        DrawCentredAt(g, 390, 67, "SCORE");
        DrawCentredAt(g, 498, 67, "LVL");
        DrawCentredAt(g, 560, 67, "RANK");
    }

    // Font, shift and tint go on a copy, so the header drawing above through g is not affected.
    Vexo::Graphics table(*g);
    table.SetFont(app->GetFont(FONT_RUBBERSTAMP_LET20));
    if (!showingSurvival)
        table.Translate(kMissionShift, 0);
    DrawCentredText(&table, 35, showingSurvival ? "TOP 10 HEROES (SURVIVAL)" : "TOP 10 HEROES (MISSION)");

    table.SetTintImages(true);
    const HighScoreTable& scores = showingSurvival ? app->survivalScores : app->missionScores;
    // A highlight blinks only while the table it belongs to is on show; switching to the other
    // table shows every row steady.
    const bool highlightShown = highlightedRow != kNoHighlight && highlightIsSurvival == showingSurvival;
    for (int i = 0; i < HighScoreTable::kEntries; ++i)
    {
        const int alpha = highlightShown && i == highlightedRow ? BlinkAlpha(app->updateCount) : 255;
        table.SetColor(Vexo::Color(255, 255, 255, alpha));
        const int baseline = kFirstRowBaseline + kRowSpacing * i;
        if (showingSurvival)
            DrawSurvivalRow(&table, scores.entries[size_t(i)], baseline);
        else
            DrawMissionRow(&table, scores.entries[size_t(i)], baseline);
    }
}

void HighScoreScreen::DrawSurvivalRow(Vexo::Graphics* g, const HighScoreEntry& entry, int baseline)
{
    DrawColouredText(g, UpperCase(entry.name), 70, baseline, 0, Vexo::kJustifyLeft, true);
    // Right-aligned so that the time ends one pixel left of x 580.
    DrawColouredText(g, FormatSurvivalTime(entry.score), 580, baseline, -1, Vexo::kJustifyRight, true);
}

void HighScoreScreen::DrawMissionRow(Vexo::Graphics* g, const HighScoreEntry& entry, int baseline)
{
    // Positions are those on the screen less the mission table's shift of -10.
    DrawColouredText(g, UpperCase(entry.name), 70, baseline, 0, Vexo::kJustifyLeft, true);
    DrawColouredText(g, std::to_string(entry.score), 460, baseline, -1, Vexo::kJustifyRight, true);
    // The level is centred at 505 in table coordinates, which is 495 on screen after the -10
    // shift.
    DrawCentredAt(g, 505, baseline, FormatLevel(entry.mission));
    const int column = InsigniaColumn(entry.highestMission);
    SpriteSheet* insignia = app->GetSheet(IMAGE_SMALLINSIGNIA);
    if (column >= 0 && insignia)
        insignia->DrawCel(g, 558, baseline - 24, false, column);
}

// [SECTION] Buttons

void HighScoreScreen::OnButtonPress(int)
{
    if (app)
        app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void HighScoreScreen::OnButtonClick(int buttonId)
{
    if (!app)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    // Along with its own buttons, the screen hears the confirm dialog's answers, because
    // AskToReset passes this screen as that dialog's listener with the reset ids.
    switch (buttonId)
    {
    case kMainId:
        app->ShowMainMenu();
        // Close comes last because it can hand this screen to deletion; nothing touches the screen
        // after it.
        Close();
        break;
    case kMissionId:
    case kSurvivalId:
        showingSurvival = buttonId == kSurvivalId;
        MarkDirty();
        break;
    case kResetId:
        AskToReset();
        break;
    case kResetSurvivalYesId:
    case kResetMissionYesId:
        app->CloseDialog(ConfirmDialog::kDialogId);
        Reset(buttonId == kResetSurvivalYesId);
        break;
    case kResetNoId:
        app->CloseDialog(ConfirmDialog::kDialogId);
        break;
    default:
        break;
    }
}

void HighScoreScreen::AskToReset()
{
    // The question is modal: until it is answered only its buttons respond, and the answer
    // comes back here as a click.
    const bool survival = showingSurvival;
    // The yes id carries the mode that was on show when asked, so the answer resets that table
    // even if the view changes before Reset runs.
    app->RegisterDialog(ConfirmDialog::kDialogId,
                        new ConfirmDialog(app, this, "RESET SCORES?",
                                          ResetQuestion(survival ? "SURVIVAL" : "MISSION"), 360, 250,
                                          survival ? kResetSurvivalYesId : kResetMissionYesId, kResetNoId));
}

void HighScoreScreen::Reset(bool survival)
{
    // Both default tables are built, but only the one being reset is copied into the application;
    // the other table keeps its scores.
    HighScoreTable mission;
    HighScoreTable survivalTable;
    MakeDefaultHighScores(mission, survivalTable);
    if (survival)
        app->survivalScores = survivalTable;
    else
        app->missionScores = mission;
    // A highlight in the table that was reset no longer matches a real entry, so it is dropped.
    if (highlightIsSurvival == survival)
        highlightedRow = kNoHighlight;
    app->SaveHighScores();
    MarkDirty();
}

void HighScoreScreen::Close()
{
    // When the application holds this screen as its high-score screen, the application closes it.
    // Otherwise the screen leaves its manager and is queued for deletion after the current update.
    if (app && app->highScores.get() == this)
    {
        app->CloseHighScores();
        return;
    }
    if (manager)
        manager->RemoveWidget(this);
    if (Vexo::gVexoApp)
        Vexo::gVexoApp->DeleteWidgetLater(this);
}

} // namespace IronBarrage
