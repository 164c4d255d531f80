// The main menu and the player dialogs on the loaded game application: the logo fade and the
// glowing descriptions, locked survival, the quit question, player names (blanks, duplicates in
// any case, the 20-character and 230-pixel limits, renaming), deleting players, and the glow's
// shorting sound.

#include "ScreenRig.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include "game/battle/Battlefield.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/HowToPlayScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MenuGlow.h"
#include "game/screens/MessageDialog.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/UserSelectDialog.h"

#include <gtest/gtest.h>

using namespace IronBarrage;
using ScreenTest::MenuRig;

namespace
{

// Hover on the quit button (menu order 5) and then leaving it, traced update by update. The glow
// climbs 10 per update, so it is at 120 after 12 updates and 130 after 13. The logo fade is 3
// after 21 updates and 0 after 22. After leaving, the glow falls back and the fade climbs 12 per
// update.
TEST(MainMenu, HoverFadesTheLogoOutAndTheDescriptionIn)
{
    MenuRig rig;
    ASSERT_NE(rig.menu, nullptr);
    // Thirty updates bring the logo fade to full 255 before any hover, so the later counts start
    // from a known value.
    rig.Steps(30);
    EXPECT_EQ(rig.menu->GetFade(), 255);

    MainMenuButton* quit = rig.menu->GetButton(5);
    const Vexo::Rect r = quit->GetHitRect();
    // Five pixels in from the hit rectangle's corner puts the pointer inside the button. Crossing
    // onto it plays one map-over sound.
    rig.manager->MouseMove(r.x + 5, r.y + 5);
    EXPECT_EQ(rig.sounds->Count(SOUND_MAPOVER), 1);
    // The last recorded play is the hover sound just triggered, so its pan reflects this button's
    // position.
    EXPECT_EQ(rig.sounds->plays.back().pan, 645) << "the button's centre (x 535) is 215 right of the middle";
    // Twelve updates at 10 per update give 120.
    rig.Steps(12);
    EXPECT_EQ(quit->GetGlowBrightness(), 120);
    rig.Steps(1);
    EXPECT_EQ(quit->GetGlowBrightness(), 130);
    {
        // At full glow the description is drawn at alpha 254: a pixel of its first letter, on a
        // clear canvas (the small game's menu picture covers only its corner), shows it.
        Vexo::MemoryImage canvas;
        canvas.Create(640, 480);
        Vexo::Graphics g(&canvas);
        rig.menu->Draw(&g);
        // The colour is compared exactly, so any change to the description's font, colour or
        // placement moves this pixel and fails here.
        EXPECT_EQ(canvas.GetPixel(212, 170), 0xFEFDDE3Fu);
    }
    // This makes 21 updates since the hover began (12 + 1 + 8).
    rig.Steps(8);
    EXPECT_EQ(rig.menu->GetFade(), 3);
    rig.Steps(1);
    EXPECT_EQ(rig.menu->GetFade(), 0) << "gone within 22 updates";
    // The hover text is read by menu order, the same index passed to GetButton.
    EXPECT_EQ(rig.menu->GetHoverText(5), "Surrender and return to the desktop.");

    // Leaving the button for the picture counts as a second map-over. The glow then drops from 130
    // to 0 in 13 updates, while the fade rises by 12 per update to 156.
    rig.manager->MouseMove(5, 5); // onto the menu picture
    EXPECT_EQ(rig.sounds->Count(SOUND_MAPOVER), 2);
    rig.Steps(13);
    EXPECT_EQ(quit->GetGlowBrightness(), 0);
    EXPECT_EQ(rig.menu->GetFade(), 13 * 12);
}

// Table of stage counts against locking. Fewer than 3 completed stages keeps survival locked
// behind a notice. With 3 or more, a click starts a survival battle, and the how-to-play screen
// comes first unless the profile's skip flag is set.
TEST(MainMenu, SurvivalOpensAfterThreeStages)
{
    struct
    {
        int stages;
        bool skipHowToPlay;
        bool locked;
    } cases[] = {{0, true, true}, {2, true, true}, {3, true, false}, {7, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stages << " stages");
        MenuRig rig;
        // highestMission is how the menu counts completed stages. The cases put 2 below the limit
        // and 3 on it.
        rig.app.profiles[0].highestMission = uint16_t(c.stages);
        // The flags are overwritten rather than or-ed, so only the skip bit is set, and only when
        // the case asks for it.
        rig.app.profiles[0].flags = c.skipHowToPlay ? kProfileSkipHowToPlay : 0;
        // This is captured before the click so the skipping path can be checked to leave
        // showHowToPlay as it was.
        const bool howToPlayFlag = rig.app.showHowToPlay;
        // Read before the click, because in the unlocked cases the click removes the menu.
        const std::string hover = rig.menu->GetHoverText(1);
        rig.Click(rig.menu->GetButton(1));
        auto* notice = rig.Open<MessageDialog>(MessageDialog::kDialogId);
        if (c.locked)
        {
            EXPECT_EQ(hover,
                      "You must complete 3 stages in Mission Mode\nin order to unlock\nSurvival Mode!");
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->title, "LOCKED");
            EXPECT_EQ(notice->body,
                      "You must complete 3 stages in Mission Mode in order to unlock Survival Mode!");
            // The locked notice is a fixed 280 by 210 box.
            EXPECT_EQ(notice->width, 280);
            EXPECT_EQ(notice->height, 210);
            EXPECT_FALSE(rig.app.survivalMode);
            // OK closes the notice.
            rig.Click(notice->GetOkButton());
            EXPECT_EQ(rig.app.FindDialog(MessageDialog::kDialogId), nullptr);
        }
        else
        {
            EXPECT_EQ(hover, "Put your skills to the ultimate test! How long can you survive the onslaught?");
            EXPECT_EQ(notice, nullptr);
            EXPECT_FALSE(rig.app.mainMenu) << "the menu goes";
            // Only the 7-stage case clears the skip flag and so meets the briefing.
            if (!c.skipHowToPlay)
            {
                // A player who has not ticked it away is briefed first, once per visit of the
                // menu; OK starts the run.
                ASSERT_TRUE(rig.app.howToPlay);
                EXPECT_FALSE(rig.app.showHowToPlay);
                EXPECT_FALSE(rig.app.battle);
                // The briefing gets a few updates before its OK is clicked, then one more update
                // after the click so its removal shows.
                rig.Steps(5);
                rig.Click(rig.app.howToPlay->GetOkButton());
                rig.Steps(1);
                EXPECT_FALSE(rig.app.howToPlay);
            }
            else
                EXPECT_EQ(rig.app.showHowToPlay, howToPlayFlag);
            // A survival battle starts.
            EXPECT_TRUE(rig.app.survivalMode) << "a survival game was started";
            // A survival run starts with a single life.
            EXPECT_EQ(rig.app.lives, 1);
            ASSERT_TRUE(rig.app.battle);
            EXPECT_TRUE(rig.app.battle->survival);
        }
        // Every case, locked or not, makes exactly one button-down sound. The check only asks for
        // at least one button-up.
        EXPECT_EQ(rig.sounds->Count(SOUND_BUTTONDOWN), 1);
        EXPECT_GE(rig.sounds->Count(SOUND_BUTTONUP), 1);
    }
}

// The quit question draws its message from the game's random generator. No keeps the program
// running. Yes ends it, but only on the next timing pass.
TEST(MainMenu, QuitAsksAndYesEndsTheProgram)
{
    MenuRig rig;
    // Seeding the game generator and a private copy alike predicts the message index. This assumes
    // the click takes the first number the game generator yields after seeding.
    rig.app.gameRandom.Seed(99);
    Vexo::RandomGenerator copy(99);
    const int expected = copy.Next(MainMenuScreen::kQuitMessageCount);

    rig.Click(rig.menu->GetButton(5));
    auto* question = rig.Open<ConfirmDialog>(ConfirmDialog::kDialogId);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title, "QUIT GAME");
    EXPECT_EQ(question->body, MainMenuScreen::QuitMessage(expected));
    EXPECT_EQ(question->GetYesButton()->id, MainMenuScreen::kQuitYesId);
    EXPECT_EQ(question->GetNoButton()->id, MainMenuScreen::kQuitNoId);
    // The expected position is the screen centre (320, 240) less 160 and 115: the box is centred
    // on a 640 by 480 screen.
    EXPECT_EQ(question->x, 320 - 160);
    EXPECT_EQ(question->y, 240 - 115);

    rig.Click(question->GetNoButton());
    EXPECT_EQ(rig.app.FindDialog(ConfirmDialog::kDialogId), nullptr);
    EXPECT_FALSE(rig.app.shutdown);

    rig.Click(rig.menu->GetButton(5));
    question = rig.Open<ConfirmDialog>(ConfirmDialog::kDialogId);
    ASSERT_NE(question, nullptr);
    rig.Click(question->GetYesButton());
    // The shutdown request is deferred. It is still false right after the Yes click returns and
    // becomes true only after RunTimingPass.
    EXPECT_FALSE(rig.app.shutdown) << "not from inside the click";
    rig.app.RunTimingPass(false);
    EXPECT_TRUE(rig.app.shutdown);
    // Quitting through the menu counts as a normal exit with code 0.
    EXPECT_EQ(rig.app.ExitCode(), 0);
}

TEST(MainMenu, GreetsTheCurrentPlayerAndLinksToTheSelection)
{
    MenuRig rig;
    rig.Click(rig.menu->GetPlayerLink());
    auto* selection = rig.Open<UserSelectDialog>(UserSelectDialog::kDialogId);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->title, "WHO ARE YOU?");
    ASSERT_EQ(selection->GetList()->GetLineCount(), 2);
    EXPECT_EQ(selection->GetList()->GetLine(0), "[Create a New User]");
    EXPECT_EQ(selection->GetList()->GetSelection(), 1);
    rig.Click(selection->GetButton(UserSelectDialog::kCancelId));
    EXPECT_EQ(rig.app.FindDialog(UserSelectDialog::kDialogId), nullptr);
}

// Shows the sequence another screen uses to borrow the menu. It removes the menu from the manager
// and destroys its glow, then adds the menu back and creates a new glow.
TEST(MainMenu, LentToTheHowToPlayScreenAndHandedBack)
{
    MenuRig rig;
    MainMenuScreen* menu = rig.menu;
    // The how-to-play screen takes the menu out of the manager without its glow.
    rig.manager->RemoveWidget(menu);
    // DestroyGlow may be called when no glow exists. Update must also cope with a menu that has
    // none.
    menu->DestroyGlow();
    menu->DestroyGlow(); // a second time is harmless
    EXPECT_EQ(menu->GetGlow(), nullptr);
    menu->Update();
    rig.manager->AddWidget(menu);
    // The glow is created after AddWidget, in the same order the borrowing screen uses. The check
    // confirms the buttons are back in the manager.
    menu->CreateGlow();
    EXPECT_TRUE(rig.manager->HasWidget(menu->GetButton(0)));
    rig.Steps(2);

    // Handed to the deferred deletion, the menu is forgotten by the application at once.
    rig.app.CloseMainMenu();
    EXPECT_FALSE(rig.app.mainMenu);
    EXPECT_FALSE(rig.manager->HasWidget(menu->GetButton(0)));
    rig.app.ProcessSafeDeleteList();
    // ShowMainMenu builds a fresh menu once the old one has been deleted.
    EXPECT_TRUE(rig.app.ShowMainMenu()) << "a new menu, not the deleted one";
    EXPECT_NE(rig.app.mainMenu.get(), nullptr);
}

// A currentUser of 5 or -2 with a one-player list is drawn the same as -1 (nobody). Rename and
// Delete then do nothing.
TEST(MainMenu, AStoredPlayerIndexOutsideTheListIsHarmless)
{
    // The greeting area (centred at x 490) as drawn for a given current player.
    auto greeting = [](MenuRig& rig, int current)
    {
        // The greeting is compared as raw pixels over a 220 by 60 area, so only what is drawn
        // matters, not how the index is stored.
        rig.app.currentUser = current;
        Vexo::MemoryImage canvas;
        canvas.Create(640, 480);
        Vexo::Graphics g(&canvas);
        rig.menu->Draw(&g);
        std::vector<uint32_t> area;
        for (int y = 40; y < 100; ++y)
            for (int x = 380; x < 600; ++x)
                area.push_back(canvas.GetPixel(x, y));
        return area;
    };
    // 5 lies above the list's single entry and -2 below it.
    for (int current : {5, -2})
    {
        MenuRig rig({"Alice"});
        // Greeted as nobody ("NEW USER"), not as Alice and not from outside the list.
        const std::vector<uint32_t> nobody = greeting(rig, -1);
        EXPECT_NE(nobody, greeting(rig, 0)) << "Alice is greeted by name";
        // An out-of-range index must produce exactly the pixels for nobody.
        EXPECT_EQ(greeting(rig, current), nobody) << current;
        rig.app.currentUser = current;
        rig.Click(rig.menu->GetPlayerLink());
        auto* selection = rig.Open<UserSelectDialog>(UserSelectDialog::kDialogId);
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->GetList()->GetSelection(), 0);
        rig.Click(selection->GetButton(UserSelectDialog::kRenameId));
        rig.Click(selection->GetButton(UserSelectDialog::kDeleteId));
        // Both buttons are clicked with no profile selected. Neither may open its dialog or remove
        // a profile.
        EXPECT_EQ(rig.app.FindDialog(NewUserDialog::kDialogId), nullptr) << "nothing to rename";
        EXPECT_EQ(rig.app.FindDialog(ConfirmDialog::kDialogId), nullptr) << "nothing to delete";
        EXPECT_EQ(rig.app.profiles.size(), 1u);
    }
}

// With 0 passed for both button ids, the question uses 33 and 34.
TEST(ConfirmDialog, DefaultIdsAndOneNoticeAtATime)
{
    MenuRig rig;
    ConfirmDialog question(&rig.app, nullptr, "Q", "?", 200, 100, 0, 0);
    EXPECT_EQ(question.GetYesButton()->id, 33);
    EXPECT_EQ(question.GetNoButton()->id, 34);
    // The expected values follow from a 200 by 100 box centred on the screen, with its top-left at
    // (220, 190). Yes sits at x 220 + 100 - 125 = 195, and No at y 190 + 100 - 55 = 235.
    EXPECT_EQ(question.GetYesButton()->x, 220 + 100 - 125);
    EXPECT_EQ(question.GetNoButton()->y, 190 + 100 - 55);

    // Both dialogs are created with new and handed to RegisterDialog. The test never deletes them
    // itself.
    auto* first = new MessageDialog(&rig.app, 200, 100, "ONE", "first");
    rig.app.RegisterDialog(MessageDialog::kDialogId, first);
    auto* second = new MessageDialog(&rig.app, 200, 100, "TWO", "second");
    // Registering under an id already in use replaces the earlier dialog. The count stays 1, and
    // the first dialog leaves the manager.
    rig.app.RegisterDialog(MessageDialog::kDialogId, second);
    EXPECT_EQ(rig.app.FindDialog(MessageDialog::kDialogId), second);
    EXPECT_EQ(rig.app.CountDialogs(), 1);
    EXPECT_FALSE(rig.manager->HasWidget(first));
    EXPECT_TRUE(rig.manager->HasWidget(second->GetOkButton()));
    // Runs the deferred deletion before the rig is torn down.
    rig.app.ProcessSafeDeleteList();
}

// [SECTION] Player names

struct NameCase
{
    // Names of the profiles that exist before the dialog opens.
    std::vector<std::string> players;
    int rename; // -1: a new player
    // Exactly the characters typed into the cleared field before Return.
    std::string typed;
    const char* refusal; // header of the notice, or nullptr when the name is taken
    // Expected name after leading and trailing blanks are trimmed. It is empty when the name is
    // refused.
    std::string stored;
};

// Table of names typed into the new-user or rename box. Blanks around a name are trimmed. Empty or
// all-blank names are refused. A name matching another player's in any case is a duplicate, but
// renaming a player to its own name in another case is allowed.
TEST(NewUserDialog, ChecksNamesBeforeTakingThem)
{
    const NameCase cases[] = {
        {{}, -1, "  Bob  ", nullptr, "Bob"},
        {{"Alice"}, -1, "", "INVALID NAME", ""},
        {{"Alice"}, -1, "   ", "INVALID NAME", ""},
        {{"Alice"}, -1, "aLiCe", "DUPLICATE NAME", ""},
        {{"Alice"}, -1, " alice ", "DUPLICATE NAME", ""},
        {{"Alice", "Bob"}, 1, "ALICE", "DUPLICATE NAME", ""},
        {{"Alice"}, 0, "ALICE", nullptr, "ALICE"},
        {{"Alice", "Bob"}, 0, "Carol 2", nullptr, "Carol 2"},
    };
    for (const NameCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\", rename " << c.rename);
        MenuRig rig(c.players);
        // The name field's limits are measured with generated fonts. Without them the whole test
        // is skipped.
        if (!rig.HasFonts())
            GTEST_SKIP() << "the generated fonts are missing";
        // Renaming needs the selection dialog registered under the rename box. With players but no
        // rename, the new-user box is opened by hand. With no players, the rig's menu opens one on
        // its own.
        if (c.rename >= 0)
        {
            rig.app.RegisterDialog(UserSelectDialog::kDialogId, new UserSelectDialog(&rig.app));
            rig.app.RegisterDialog(NewUserDialog::kDialogId, new NewUserDialog(&rig.app, true, c.rename));
        }
        else if (!c.players.empty())
        {
            rig.app.RegisterDialog(NewUserDialog::kDialogId, new NewUserDialog(&rig.app, false, -1));
        }
        auto* dialog = rig.Open<NewUserDialog>(NewUserDialog::kDialogId);
        ASSERT_NE(dialog, nullptr) << "the menu asks for a first player by itself";
        EXPECT_EQ(dialog->title, c.rename >= 0 ? "RENAME USER" : "NEW USER");
        EXPECT_EQ(dialog->IsFirstProfile(), c.players.empty());
        // Cancel is shown only when players already exist. A first profile cannot be skipped.
        EXPECT_EQ(rig.manager->HasWidget(dialog->GetCancelButton()), !c.players.empty());
        EXPECT_EQ(rig.manager->GetFocus(), dialog->GetNameField());

        // Clears any preset text, such as the current name in a rename, so only the typed keys
        // count.
        dialog->GetNameField()->SetText("", true);
        rig.Type(c.typed);
        rig.PressKey(Vexo::KEYCODE_RETURN);

        auto* notice = rig.Open<MessageDialog>(MessageDialog::kDialogId);
        if (c.refusal)
        {
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->title, c.refusal);
            EXPECT_EQ(rig.app.profiles.size(), c.players.size());
            for (size_t i = 0; i < c.players.size(); ++i)
                EXPECT_EQ(rig.app.profiles[i].name, c.players[i]);
            ASSERT_EQ(rig.app.FindDialog(NewUserDialog::kDialogId), dialog) << "the name box stays";
            // The refusal notice takes the keyboard focus away from the name field.
            EXPECT_NE(rig.manager->GetFocus(), dialog->GetNameField());
            rig.Click(notice->GetOkButton());
            EXPECT_EQ(rig.manager->GetFocus(), dialog->GetNameField()) << "the field gets the keys again";
            // A refused name leaves the profiles and the file untouched, so the remaining checks
            // apply only to accepted names.
            continue;
        }
        EXPECT_EQ(notice, nullptr);
        EXPECT_EQ(rig.app.FindDialog(NewUserDialog::kDialogId), nullptr);
        if (c.rename >= 0)
        {
            EXPECT_EQ(rig.app.profiles[size_t(c.rename)].name, c.stored);
            auto* selection = rig.Open<UserSelectDialog>(UserSelectDialog::kDialogId);
            ASSERT_NE(selection, nullptr) << "the selection stays open";
            // The renamed entry appears in the open list at profile index plus one.
            EXPECT_EQ(selection->GetList()->GetLine(c.rename + 1), c.stored);
            EXPECT_EQ(selection->GetSelectedProfile(), c.rename);
        }
        else
        {
            ASSERT_EQ(rig.app.profiles.size(), c.players.size() + 1);
            EXPECT_EQ(rig.app.profiles.back().name, c.stored);
            // The new player is appended, so its index equals the old count, and it becomes
            // current.
            EXPECT_EQ(rig.app.currentUser, int(c.players.size()));
            EXPECT_TRUE(rig.app.CurrentUserIsNew()) << "greeted with \"Welcome,\"";
        }
        // The users file is read back from disk to prove the change was written at once, not only
        // held in memory.
        const auto saved =
            IronBarrage::DecodeProfileFile(GameTest::ReadBytes(rig.app.userDataFolder + kUsersFile));
        ASSERT_FALSE(saved.empty()) << "the players are saved at once";
        // A renamed player keeps its slot, and a new one is last in the file.
        EXPECT_EQ(saved[c.rename >= 0 ? size_t(c.rename) : saved.size() - 1].name, c.stored);
    }
}

// Typing is filtered to letters, digits and blanks. It stops at 20 characters or when the next
// character would push the text past 230 pixels in the stamp font, whichever comes first.
TEST(NewUserDialog, NameFieldKeepsTwentyCharactersAndTwoHundredThirtyPixels)
{
    MenuRig rig(std::vector<std::string>{});
    if (!rig.HasFonts())
        GTEST_SKIP() << "the generated fonts are missing";
    auto* dialog = rig.Open<NewUserDialog>(NewUserDialog::kDialogId);
    ASSERT_NE(dialog, nullptr);
    Vexo::EditWidget* field = dialog->GetNameField();
    Vexo::ImageFont* stamp = rig.app.GetFont(FONT_RUBBERSTAMP_LET20);

    // Punctuation, a byte above 127 and a tab are all dropped, leaving only "Ab 9".
    rig.Type("!_-.\xe9\t?Ab 9");
    EXPECT_EQ(field->GetText(), "Ab 9") << "letters, digits and blanks only";

    // Twenty-five of each letter is more than either limit allows. This shows the narrow letter
    // and the wide ones being stopped by the rule that bites first.
    for (char wide : {'i', 'W', 'M'})
    {
        field->SetText("", true);
        rig.Type(std::string(25, wide));
        const std::string text = field->GetText();
        SCOPED_TRACE(testing::Message() << "'" << wide << "' x " << text.size());
        EXPECT_LE(int(text.size()), NewUserDialog::kMaxNameChars);
        EXPECT_LE(stamp->StringWidth(text), NewUserDialog::kMaxNamePixels);
        // When the text is shorter than 20 characters, one more copy of the letter must overflow
        // 230 pixels, or the field stopped too early.
        if (int(text.size()) < NewUserDialog::kMaxNameChars)
        {
            EXPECT_GT(stamp->StringWidth(text + wide), NewUserDialog::kMaxNamePixels)
                << "only the width stops it";
        }
    }
}

// [SECTION] Player selection

TEST(UserSelectDialog, DeletingKeepsTheCurrentPlayer)
{
    // Table of deletions relative to the current player. The current player's name is kept where
    // it survives. If the current player is deleted, the next takes its place, or the one before
    // when it was last.
    struct
    {
        std::vector<std::string> players;
        int current;
        int deleted;
        const char* currentAfter; // nullptr: nobody left
    } cases[] = {
        {{"A", "B", "C", "D"}, 2, 0, "C"}, // before the current one
        {{"A", "B", "C"}, 1, 1, "C"},      // the current one: the next takes its place
        {{"A", "B", "C"}, 2, 2, "B"},      // the current last one: the one before
        {{"A", "B", "C"}, 0, 2, "A"},      // after the current one
        {{"A"}, 0, 0, nullptr},            // the only one
    };
    // Each case makes a fresh rig, so the cases do not share profiles.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "delete " << c.deleted << " with " << c.current << " current");
        MenuRig rig(c.players);
        rig.app.currentUser = c.current;
        rig.Click(rig.menu->GetPlayerLink());
        auto* selection = rig.Open<UserSelectDialog>(UserSelectDialog::kDialogId);
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->GetSelectedProfile(), c.current);

        // The arguments are list id, line and click count. Line is profile + 1, and one click only
        // moves the selection.
        selection->OnListClicked(UserSelectDialog::kListId, c.deleted + 1, 1);
        EXPECT_EQ(selection->GetSelectedProfile(), c.deleted);
        rig.Click(selection->GetButton(UserSelectDialog::kDeleteId));
        auto* question = rig.Open<ConfirmDialog>(ConfirmDialog::kDialogId);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->title, "DELETE PROFILE");
        EXPECT_EQ(question->body, "Are you sure you want to delete this user's profile?");
        rig.Click(question->GetYesButton());
        EXPECT_EQ(rig.app.FindDialog(ConfirmDialog::kDialogId), nullptr);

        // Saying Yes removes exactly one profile and closes the question.
        EXPECT_EQ(rig.app.profiles.size(), c.players.size() - 1);
        if (!c.currentAfter)
        {
            // Deleting the last profile leaves nobody current. The selection closes, and a
            // first-profile name box without Cancel takes its place.
            EXPECT_EQ(rig.app.currentUser, -1);
            EXPECT_EQ(rig.app.FindDialog(UserSelectDialog::kDialogId), nullptr);
            auto* name = rig.Open<NewUserDialog>(NewUserDialog::kDialogId);
            ASSERT_NE(name, nullptr) << "a new player must be named";
            EXPECT_TRUE(name->IsFirstProfile());
            EXPECT_FALSE(rig.manager->HasWidget(name->GetCancelButton()));
            continue;
        }
        ASSERT_NE(rig.app.CurrentProfile(), nullptr);
        EXPECT_EQ(rig.app.CurrentProfile()->name, c.currentAfter);
        // The remaining players plus the create line equal the old player count.
        EXPECT_EQ(selection->GetList()->GetLineCount(), int(c.players.size()));
        // The list selection follows the current player, one line down.
        EXPECT_EQ(selection->GetList()->GetSelection(), rig.app.currentUser + 1);
        EXPECT_EQ(selection->GetSelectedProfile(), rig.app.currentUser);
    }
}

TEST(UserSelectDialog, ChoosingAPlayer)
{
    MenuRig rig({"A", "B", "C"});
    // Marking profile 0 as made this run makes the current player count as new.
    rig.app.profiles[0].createdThisRun = true;
    EXPECT_TRUE(rig.app.CurrentUserIsNew());
    rig.Click(rig.menu->GetPlayerLink());
    auto* selection = rig.Open<UserSelectDialog>(UserSelectDialog::kDialogId);
    ASSERT_NE(selection, nullptr);

    selection->OnListClicked(UserSelectDialog::kListId, 2, 1);
    EXPECT_EQ(rig.app.currentUser, 0) << "a single click only selects";
    // The switch happens only on OK. B was not made this run, so it is not new.
    rig.Click(selection->GetButton(UserSelectDialog::kOkId));
    EXPECT_EQ(rig.app.currentUser, 1);
    EXPECT_FALSE(rig.app.CurrentUserIsNew());
    EXPECT_EQ(rig.app.FindDialog(UserSelectDialog::kDialogId), nullptr);

    rig.Click(rig.menu->GetPlayerLink());
    selection = rig.Open<UserSelectDialog>(UserSelectDialog::kDialogId);
    ASSERT_NE(selection, nullptr);
    selection->OnListClicked(UserSelectDialog::kListId, 3, 2); // double click
    EXPECT_EQ(rig.app.currentUser, 2);
    EXPECT_EQ(rig.app.FindDialog(UserSelectDialog::kDialogId), nullptr);

    rig.Click(rig.menu->GetPlayerLink());
    selection = rig.Open<UserSelectDialog>(UserSelectDialog::kDialogId);
    ASSERT_NE(selection, nullptr);
    selection->OnListClicked(UserSelectDialog::kListId, 0, 1);
    auto* name = rig.Open<NewUserDialog>(NewUserDialog::kDialogId);
    ASSERT_NE(name, nullptr) << "the first line asks for a new player";
    EXPECT_FALSE(name->IsFirstProfile());
    rig.Click(name->GetCancelButton());
    EXPECT_EQ(rig.app.FindDialog(NewUserDialog::kDialogId), nullptr);
    EXPECT_NE(rig.app.FindDialog(UserSelectDialog::kDialogId), nullptr);
}

// "Welcome," greets every profile made since the program started, also after switching away
// and back; profiles read from the file are greeted "Welcome Back,".
TEST(UserSelectDialog, EveryProfileMadeThisRunIsWelcomed)
{
    // Veteran comes from the rig's stored players, so it is not new. Profiles added with
    // AddProfile are.
    MenuRig rig({"Veteran"});
    EXPECT_FALSE(rig.app.CurrentUserIsNew());
    rig.app.AddProfile("Ann");
    rig.app.AddProfile("Bob");
    // Opens the selection and double-clicks a line. Line n is profile n - 1.
    auto choose = [&](int line)
    {
        rig.Click(rig.menu->GetPlayerLink());
        auto* selection = rig.Open<UserSelectDialog>(UserSelectDialog::kDialogId);
        ASSERT_NE(selection, nullptr);
        selection->OnListClicked(UserSelectDialog::kListId, line, 2);
    };
    const struct
    {
        int line;
        const char* name;
        bool welcomed;
    } steps[] = {{2, "Ann", true}, {1, "Veteran", false}, {3, "Bob", true}, {2, "Ann", true}};
    for (const auto& step : steps)
    {
        choose(step.line);
        ASSERT_NE(rig.app.CurrentProfile(), nullptr);
        EXPECT_EQ(rig.app.CurrentProfile()->name, step.name);
        EXPECT_EQ(rig.app.CurrentUserIsNew(), step.welcomed) << step.name;
    }
    // The mark stays with its profile when an earlier one is deleted.
    rig.app.DeleteProfile(0);
    EXPECT_EQ(rig.app.CurrentProfile()->name, "Ann");
    EXPECT_TRUE(rig.app.CurrentUserIsNew());

    // Read back from the file (the next run), nobody is new.
    rig.app.LoadProfiles();
    ASSERT_EQ(rig.app.profiles.size(), 2u);
    for (const PlayerProfile& profile : rig.app.profiles)
        EXPECT_FALSE(profile.createdThisRun) << profile.name;
}

// [SECTION] Glow

TEST(MenuGlow, ReleasesItsShortingSoundItself)
{
    // Seeded with 1, the glow is updated until three flickers have begun, or 20000 updates at
    // most. Each flicker starts a shorting sound that is held, not auto-released, and is released
    // when the flicker ends.
    MenuRig rig;
    MenuGlow glow(&rig.app);
    rig.app.gameRandom.Seed(1);
    int flickers = 0;
    for (int step = 0; step < 20000 && flickers < 3; ++step)
    {
        // Comparing the flicker state before and after each Update catches exactly the update
        // where a flicker starts or stops.
        const bool before = glow.IsFlickering();
        glow.Update();
        if (!before && glow.IsFlickering())
        {
            ++flickers;
            // A flicker starts at a brightness between 128 and 159.
            EXPECT_GE(glow.GetBrightness(), 128);
            EXPECT_LE(glow.GetBrightness(), 159);
            ASSERT_FALSE(rig.sounds->plays.empty());
            EXPECT_EQ(rig.sounds->plays.back().id, SOUND_SHORTING);
            EXPECT_FALSE(rig.sounds->plays.back().autoRelease) << "kept until the flicker ends";
            EXPECT_TRUE(glow.IsSoundPlaying());
        }
        if (before && !glow.IsFlickering())
        {
            EXPECT_FALSE(glow.IsSoundPlaying());
        }
        // Outside a flicker, the brightness never leaves the steady value.
        if (!glow.IsFlickering())
        {
            EXPECT_EQ(glow.GetBrightness(), MenuGlow::kSteadyBrightness);
        }
    }
    EXPECT_EQ(flickers, 3);
    // Finishes the last flicker so its sound is released before the counts are compared.
    while (glow.IsFlickering())
        glow.Update();
    // Every shorting sound played has been released once.
    EXPECT_EQ(rig.sounds->Count(SOUND_SHORTING), rig.sounds->releases[SOUND_SHORTING]);

    // A glow destroyed during a flicker releases its sound too.
    auto dying = std::make_unique<MenuGlow>(&rig.app);
    // This loop has no cap. It relies on the glow starting a flicker eventually.
    while (!dying->IsFlickering())
        dying->Update();
    const int released = rig.sounds->releases[SOUND_SHORTING];
    dying.reset();
    // Destroying the glow mid-flicker releases exactly one more sound.
    EXPECT_EQ(rig.sounds->releases[SOUND_SHORTING], released + 1);
}

} // namespace
