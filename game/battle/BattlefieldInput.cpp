// The battle's input: the mouse steers and fires, the right button detonates a nuke, leaving
// the battle with the mouse pauses it, the space bar opens the pause overlay; the quick-click
// hint and the cheat word. Input reaches the battle only through these widget operations, so
// a recorded demo replays it exactly.

#include "game/battle/Battlefield.h"

#include "framework/platform/CursorKind.h"
#include "framework/platform/KeyCodes.h"
#include "game/app/GameApp.h"
#include "game/screens/PlayTipDialog.h"

#include <cctype>
#include <string_view>

namespace IronBarrage
{

namespace
{

constexpr int kNoNukesHint = 250; // updates the "NO NUKES" hint blinks
constexpr int kQuickClicksForHint = 6;
constexpr const char* kCheatWord = "GUYRJP";

} // namespace

// [SECTION] Mouse

void Battlefield::MouseMove(int mx, int my)
{
    tank.mouseX = mx;
    tank.mouseY = my;
}

void Battlefield::MouseDrag(int mx, int my)
{
    tank.mouseX = mx;
    tank.mouseY = my;
}

void Battlefield::MouseDown(int mx, int my, int buttonIndex, int /*clickCount*/)
{
    // Without an overlay to click away, the click that would have closed it resumes.
    if (pausedWithoutOverlay)
    {
        PauseOverlayClosed(true);
        return;
    }
    if (bossDefeated || PastMissionEnd())
        return;
    tank.mouseX = mx;
    tank.mouseY = my;
    if (buttonIndex == 0)
    {
        tank.fire = true;
        tank.shotsSinceDown = 0;
        if (MegalaserCharged())
            PlaySound(SOUND_MEGALASER_START, tank.x);
    }
    else if (buttonIndex == 1)
    {
        if (nukeFlash != 0.0 || readyCountdown != 0 || NukeCount() <= 0)
        {
            PlaySound(SOUND_DENIED, tank.x);
            if (NukeCount() <= 0 && readyCountdown == 0)
                noNukesTimer = kNoNukesHint;
        }
        else
            FireNuke();
    }
}

void Battlefield::MouseUp(int mx, int my, int buttonIndex, int /*clickCount*/)
{
    tank.mouseX = mx;
    tank.mouseY = my;
    if (buttonIndex == 0)
    {
        tank.fire = false;
        if (MegalaserCharged())
            PlaySound(SOUND_MEGALASER_STOP, tank.x);
        QuickClickHint();
    }
    if (!isOver && !tank.fire && !bossDeath && !levelComplete && !PastMissionEnd())
        PauseBattle();
}

void Battlefield::MouseLeave()
{
    Vexo::Widget::MouseLeave();
    // A drag that leaves the window keeps firing.
    if (tank.fire)
        return;
    RestorePointer();
    if (!levelComplete && !bossDeath && !PastMissionEnd())
        PauseBattle();
}

void Battlefield::MouseEnter()
{
    Vexo::Widget::MouseEnter();
    if (!overlayShown && !pausedWithoutOverlay)
        ResumeBattle();
}

void Battlefield::SetPointer()
{
    const int frame = (app->updateCount / 4) % 8;
    if (frame == pointerFrame)
        return;
    pointerFrame = frame;
    app->SetCursorPicture(Vexo::CURSOR_POINTER, app->GetTargetImage(frame));
}

void Battlefield::RestorePointer()
{
    if (pointerFrame < 0)
        return;
    pointerFrame = -1;
    app->SetCursorPicture(Vexo::CURSOR_POINTER, app->GetImage(IMAGE_CURSOR_POINTER));
}

// [SECTION] Keys

void Battlefield::KeyUp(int key)
{
    Vexo::Widget::KeyUp(key);
    if (key != Vexo::KEYCODE_SPACE)
        return;
    if (pausedWithoutOverlay)
        PauseOverlayClosed(true);
    else
        OpenPauseOverlay();
}

void Battlefield::KeyChar(char c)
{
    CheatWord(c);
}

void Battlefield::CheatWord(char c)
{
    typedWord += c;
    for (char& letter : typedWord)
        letter = char(std::toupper(static_cast<unsigned char>(letter)));
    if (std::string_view(kCheatWord).substr(0, typedWord.size()) != typedWord)
        typedWord.clear();
    else if (typedWord == kCheatWord)
    {
        PlaySound(SOUND_V_WAFFLE, 0.0);
        typedWord.clear();
    }
}

// [SECTION] Hints

void Battlefield::QuickClickHint()
{
    if (tank.shotsSinceDown != 1)
    {
        singleShotClicks = 0;
        return;
    }
    if (++singleShotClicks < kQuickClicksForHint)
        return;
    OfferHint(TIP_AUTO_FIRE);
    singleShotClicks = 0;
}

} // namespace IronBarrage
