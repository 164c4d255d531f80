// The battle's play tips: each at most once per game and never with hints off, the box's look,
// "Disable all hints", the sounds of OK, and a tip closing itself without touching the options
// dialog that was open beneath it.

#include "ScreenRig.h"

#include "game/screens/OptionsDialog.h"
#include "game/screens/PlayTipDialog.h"

#include <gtest/gtest.h>

using namespace IronBarrage;
using ScreenTest::MenuRig;

namespace
{

// A tip whose bit is already set in shownHints is refused while another tip still shows; with
// hints off nothing shows; kPlayTipCount and -1 lie outside the tips and never show.
TEST(PlayTip, EachTipShowsOncePerGameUnlessHintsAreOff)
{
    MenuRig rig;
    const struct
    {
        bool hintsOff;
        uint16_t shown; // tips shown before in this game
        int tip;
        bool showsUp;
    } cases[] = {
        {false, 0, TIP_AUTO_FIRE, true},   {false, 0x2, TIP_NUKES, false},
        {false, 0x2, TIP_MEGALASER, true}, {true, 0, TIP_SUPPLY_HELICOPTER, false},
        {false, 0, kPlayTipCount, false},  {false, 0, -1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "tip " << c.tip << " hints off " << c.hintsOff);
        // The rig is shared by all cases, so the flags and shownHints are reset for each.
        rig.app.profiles[0].flags = c.hintsOff ? kProfileHintsOff : 0;
        rig.app.shownHints = c.shown;
        EXPECT_EQ(rig.app.ShowPlayTip(c.tip), c.showsUp);
        auto* tip = rig.Open<PlayTipDialog>(PlayTipDialog::kDialogId);
        EXPECT_EQ(tip != nullptr, c.showsUp);
        if (!tip)
        {
            // A refused tip leaves shownHints exactly as it was.
            EXPECT_EQ(rig.app.shownHints, c.shown);
            continue;
        }
        // Showing a tip sets its bit, 1 << tip, on top of those already set.
        EXPECT_EQ(rig.app.shownHints, c.shown | (1 << c.tip));
        EXPECT_EQ(tip->body, PlayTipDialog::TipText(c.tip));
        EXPECT_FALSE(rig.app.ShowPlayTip(c.tip)) << "not twice in one game";
        rig.Click(tip->GetOkButton());
        EXPECT_EQ(rig.app.FindDialog(PlayTipDialog::kDialogId), nullptr);
    }
    // TipText gives the exact text the box shows, checked here for one tip.
    EXPECT_EQ(std::string(PlayTipDialog::TipText(TIP_MEGALASER)),
              "Collect all four Megalaser parts to activate this amazingly destructive weapon!");
}

TEST(PlayTip, TheBoxDisablesHintsAndClosesOnlyItself)
{
    MenuRig rig;
    // Opens the options first, so the tip appears on top of another modal dialog.
    rig.Click(rig.menu->GetButton(3)); // the options
    ASSERT_NE(rig.app.FindDialog(OptionsDialog::kDialogId), nullptr);

    ASSERT_TRUE(rig.app.ShowPlayTip(TIP_NUKES));
    auto* tip = rig.Open<PlayTipDialog>(PlayTipDialog::kDialogId);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->id, PlayTipDialog::kDialogId) << "its own id is the one it is registered under";
    EXPECT_EQ(tip->title, "PLAY TIP");
    EXPECT_EQ(tip->GetBounds(), Vexo::Rect(140, 100, 360, 280));
    EXPECT_EQ(tip->GetOkButton()->GetBounds(), Vexo::Rect(260, 320, 120, 30));
    EXPECT_EQ(tip->GetDisableBox()->GetBounds(), Vexo::Rect(180, 280, 30, 30));
    EXPECT_FALSE(tip->GetDisableBox()->GetCheckState());
    // The tip takes over the modal floor from the options.
    EXPECT_EQ(rig.manager->GetModalFloor(), tip);

    rig.Steps(10);
    const int downs = rig.sounds->Count(SOUND_BUTTONDOWN);
    rig.Click(tip->GetDisableBox());
    // Ticking "Disable all hints" writes the profile flag at once and sounds buttondown.
    EXPECT_TRUE(rig.app.profiles[0].flags & kProfileHintsOff);
    EXPECT_EQ(rig.sounds->Count(SOUND_BUTTONDOWN), downs + 1);
    rig.Steps(10);
    rig.Click(tip->GetDisableBox());
    // The box is a toggle: unticking clears the flag again.
    EXPECT_FALSE(rig.app.profiles[0].flags & kProfileHintsOff) << "unticked: hints on again";
    rig.Click(tip->GetDisableBox());
    EXPECT_TRUE(rig.app.profiles[0].flags & kProfileHintsOff);

    // OK sounds "buttonup" when pressed and when released.
    rig.Steps(10);
    const int ups = rig.sounds->Count(SOUND_BUTTONUP);
    const Vexo::Rect r = tip->GetOkButton()->GetHitRect();
    rig.manager->MouseMove(r.x + 5, r.y + 5);
    rig.manager->MouseDown(r.x + 5, r.y + 5, 1);
    rig.Steps(10);
    rig.manager->MouseUp(r.x + 5, r.y + 5, 1);
    rig.app.ProcessSafeDeleteList();
    // The press and the release of OK each add one buttonup.
    EXPECT_EQ(rig.sounds->Count(SOUND_BUTTONUP), ups + 2);
    EXPECT_EQ(rig.sounds->Count(SOUND_BUTTONDOWN), downs + 2);

    EXPECT_EQ(rig.app.FindDialog(PlayTipDialog::kDialogId), nullptr);
    EXPECT_NE(rig.app.FindDialog(OptionsDialog::kDialogId), nullptr) << "the options stay open";
    // Once the tip has gone, the options are the modal floor again.
    EXPECT_EQ(rig.manager->GetModalFloor(), rig.app.FindDialog(OptionsDialog::kDialogId));
    EXPECT_FALSE(rig.app.ShowPlayTip(TIP_AUTO_FIRE)) << "hints are off now";
}

} // namespace
