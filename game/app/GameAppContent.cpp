// The game application's data: content files, profiles, high scores and the running game.

#include "game/app/GameApp.h"

#include "framework/app/RandomGenerator.h"
#include "framework/platform/Desktop.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace IronBarrage
{

namespace
{

// Mission landscapes 0 to 9 and the survival landscape.
constexpr size_t kLandscapeCount = 11;
// A survival run picks one of these wave sets at random: LoadWaves takes the generator's next
// value modulo 10, so the set is 0 to 9.
constexpr int kSurvivalWaveSets = 10;

const char* const kOldProfilesMessage =
    "Due to some big changes in the user file format, your old user file has been deleted. Sorry! However, a "
    "backup of the old file can be found in the userdata\\users.bak file in your Iron Barrage Deluxe folder.";
const char* const kOldHighScoresMessage =
    "There is now a new high score file format.  I'm deleting the old one!";

// Lengths are compared first, then each byte is lowered; the cast to unsigned char keeps
// std::tolower defined for bytes above 127. For example, "Ann" and "aNN" match, while "Ann" and
// "Anna" stop at the size check.
bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

// [SECTION] Content

bool GameApp::HandleReport(const ContentReport& report)
{
    // Warnings are printed even when the content turns out usable, and they never stop the game.
    for (const std::string& warning : report.warnings)
        std::fprintf(stderr, "%s\n", warning.c_str());
    if (!report.Unusable())
        return true;
    // A report with messages shows only the first one, sets exit code 1, and shuts down: through a
    // request when the main loop is running, or directly before it starts.
    if (!report.messages.empty())
    {
        ShowMessageBox(report.messages.front(), "Message", Vexo::MESSAGEBOX_OK);
        gameExitCode = 1;
        if (running)
            RequestShutdown();
        else
            Shutdown();
        return false;
    }
    // With no message to show, the report's fatal error ends the game.
    FailFatal(report.fatalError);
    return false;
}

bool GameApp::LoadCraft()
{
    ContentReport report;
    LoadCraftFile(kCraftFile, craftDefs, report);
    // An empty name for the craft at index 1 counts as a failed load, the same as a file that
    // could not be opened.
    if (!report.opened || craftDefs[1].name.empty())
        report.Fatal(std::string("Failed to load ") + kCraftFile);
    return HandleReport(report);
}

bool GameApp::LoadLevels()
{
    ContentReport report;
    LoadLevelsFile(kLevelsFile, levelDefs, report);
    // Validation against the 11 landscapes runs only when the file was read without making the
    // report unusable.
    if (!report.opened)
        report.Fatal(std::string("Failed to load ") + kLevelsFile);
    else if (!report.Unusable())
        ValidateLevels(levelDefs, kLandscapeCount, kLevelsFile, report);
    return HandleReport(report);
}

bool GameApp::LoadAnims()
{
    ContentReport report;
    LoadAnimsFile(kAnimsFile, SheetLoader(), animLists, report);
    // Without the file the landscapes simply have no scenery animations.
    if (!report.opened)
        report.warnings.push_back(std::string("No scenery animations: ") + kAnimsFile + " cannot be read");
    return HandleReport(report);
}

bool GameApp::LoadBosses()
{
    ContentReport report;
    // The boss data is reset first, so nothing from an earlier load survives into this one.
    bossFile = BossFile();
    LoadBossesFile(kBossesFile, bossFile, report);
    return HandleReport(report);
}

bool GameApp::LoadWaves(bool survival)
{
    // The lists and survivalSet are reset before loading. StartMissionBattle relies on survivalSet
    // being -1 to know the campaign's waves are the ones loaded.
    waveLists.clear();
    std::string path = kWavesFile;
    survivalSet = -1;
    if (survival)
    {
        survivalSet = int(random->Next() % kSurvivalWaveSets);
        path = SurvivalWavesFile(survivalSet);
    }
    ContentReport report;
    LoadWavesFile(path, craftDefs, waveLists, report);
    // A file that opens but yields no waves is made fatal, so a battle never starts with an empty
    // wave list.
    if (!report.opened || (waveLists.empty() && !report.Unusable()))
        report.Fatal("Failed to load " + path);
    return HandleReport(report);
}

int GameApp::FindCraftId(const std::string& name)
{
    ContentReport report;
    const int id = IronBarrage::FindCraftId(craftDefs, name, report);
    // The id is returned whatever the report says; HandleReport may already have begun shutting
    // the game down.
    HandleReport(report);
    return id;
}

// [SECTION] Profiles

void GameApp::LoadProfiles()
{
    // A demo being played back reads the playback folder, which ExchangeDemoUserData filled with
    // the recorded files.
    const std::string& folder = demoPlayer ? saveFolder : userDataFolder;
    ProfileLoadResult result = LoadProfileFile(folder);
    profiles = std::move(result.profiles);
    // When the old-format file could not be backed up, the flag makes SaveProfiles retry the
    // backup before it overwrites anything.
    oldProfileFilePending = result.oldFormatBackupFailed;
    if (result.oldFormatBackedUp)
        ShowMessageBox(kOldProfilesMessage, "Message", Vexo::MESSAGEBOX_OK);
    if (result.oldFormatBackupFailed)
        std::fprintf(stderr, "The old user file %s%s cannot be backed up; it is kept as it is.\n",
                     folder.c_str(), kUsersFile);
    // Makes the current user valid for the list just read, or -1 when it is empty.
    ClampCurrentUser();
}

bool GameApp::SaveProfiles()
{
    // An unreadable old file is only replaced once its backup exists.
    if (oldProfileFilePending && saveFolder == userDataFolder)
    {
        if (!BackUpOldProfileFile(userDataFolder))
        {
            lastSaveFailed = true;
            ReportSaveFailure(userDataFolder + kUsersBackupFile);
            return false;
        }
        oldProfileFilePending = false;
    }
    // The flag keeps the result of the last save for the rest of the application to read.
    lastSaveFailed = !SaveProfileFile(saveFolder, profiles);
    if (lastSaveFailed)
        ReportSaveFailure(saveFolder + kUsersFile);
    return !lastSaveFailed;
}

void GameApp::LoadHighScores()
{
    HighScoreLoadResult result =
        LoadHighScoreFile(demoPlayer ? saveFolder : userDataFolder, missionScores, survivalScores);
    if (result.oldFormatSeen)
        ShowMessageBox(kOldHighScoresMessage, "Message", Vexo::MESSAGEBOX_OK);
}

bool GameApp::SaveHighScores()
{
    if (SaveHighScoreFile(saveFolder, missionScores, survivalScores))
        return true;
    ReportSaveFailure(saveFolder + kHighScoresFile);
    return false;
}

PlayerProfile* GameApp::CurrentProfile()
{
    // Out of range (including -1 when there are no profiles) gives null rather than an index into
    // the list.
    if (currentUser < 0 || currentUser >= int(profiles.size()))
        return nullptr;
    return &profiles[size_t(currentUser)];
}

bool GameApp::CurrentUserIsNew() const
{
    return currentUser >= 0 && currentUser < int(profiles.size()) &&
           profiles[size_t(currentUser)].createdThisRun;
}

void GameApp::ClampCurrentUser()
{
    // An empty list gives -1; any out-of-range index falls back to the first profile.
    if (profiles.empty())
        currentUser = -1;
    else if (currentUser < 0 || currentUser >= int(profiles.size()))
        currentUser = 0;
}

int GameApp::AddProfile(const std::string& name)
{
    PlayerProfile profile;
    // Names longer than kMaxNameLength are cut to that many characters.
    profile.name = name.substr(0, size_t(kMaxNameLength));
    profile.createdThisRun = true;
    profiles.push_back(std::move(profile));
    // The new profile becomes the current one and is written to disk at once.
    currentUser = int(profiles.size()) - 1;
    SaveProfiles();
    return currentUser;
}

// except lets a rename skip the profile being renamed; -1 checks every profile.
int GameApp::FindProfile(const std::string& name, int except) const
{
    for (size_t i = 0; i < profiles.size(); ++i)
    {
        if (int(i) != except && SameNameIgnoringCase(profiles[i].name, name))
            return int(i);
    }
    return -1;
}

void GameApp::DeleteProfile(int index)
{
    if (index < 0 || index >= int(profiles.size()))
        return;
    // With A, B, C and C current (2), deleting A leaves C current at 1. Deleting C while it is
    // current leaves 2, which is past the end, so B (1) takes over. Deleting the only profile
    // gives -1.
    profiles.erase(profiles.begin() + index);
    // The current player stays who they were; a deleted current profile at the end of the
    // list hands over to the one before it.
    if (index < currentUser)
        --currentUser;
    if (currentUser >= int(profiles.size()))
        currentUser = int(profiles.size()) - 1;
    SaveProfiles();
}

// [SECTION] High scores and progress

int GameApp::AddHighScore(bool survival, bool campaignWon)
{
    PlayerProfile* profile = CurrentProfile();
    HighScoreEntry entry;
    entry.name = profile ? profile->name : std::string();
    int position = HighScoreTable::kEntries;
    if (survival)
    {
        // A survival entry scores the distance travelled, and it also raises the profile's best
        // distance.
        entry.score = survivalDistance;
        position = survivalScores.Insert(entry);
        if (profile && survivalDistance > profile->bestSurvival)
            profile->bestSurvival = survivalDistance;
    }
    else
    {
        entry.score = score;
        // A won campaign is recorded one mission past the last one played and with the
        // won-campaign marker as its highest mission.
        entry.mission = missionIndex + (campaignWon ? 1 : 0);
        entry.highestMission = campaignWon ? kCampaignWonMission : (profile ? profile->highestMission : 0);
        position = missionScores.Insert(entry);
    }
    SaveHighScores();
    return position;
}

void GameApp::SaveProgress()
{
    PlayerProfile* profile = CurrentProfile();
    if (!profile)
        return;
    // The highest mission and its score move only when a new mission is reached, so replaying
    // earlier missions keeps the old record.
    if (missionIndex > int(profile->highestMission))
    {
        profile->highestMission = uint16_t(std::clamp(missionIndex, 0, kCampaignWonMission));
        profile->highestScore = score;
    }
    profile->score = score;
    for (size_t i = 0; i < counters.size(); ++i)
        profile->counters[i] = counters[i];
    // Each value is clamped to the range of its narrower field before it is stored.
    profile->mission = int16_t(std::clamp(missionIndex, 0, kLastMission));
    for (size_t i = 0; i < upgradeLevels.size(); ++i)
        profile->levels[i] = int16_t(std::clamp(upgradeLevels[i], int(INT16_MIN), int(INT16_MAX)));
    profile->megalaserParts = int16_t(std::clamp(megalaserParts, 0, 3));
}

// [SECTION] Running game

void GameApp::ResetRun()
{
    score = 0;
    counters.fill(0);
    upgradeLevels.fill(0);
    // Every run starts with one level of nukes; all other upgrades start at 0.
    upgradeLevels[LEVEL_NUKES] = 1;
    megalaserParts = 0;
    // Clearing the bitmask lets each play tip show once more in the new run.
    shownHints = 0;
}

void GameApp::RestoreProgress()
{
    PlayerProfile* profile = CurrentProfile();
    if (!profile)
        return;
    // The profile's values were brought into range when the file was read.
    missionIndex = profile->mission;
    score = profile->score;
    for (size_t i = 0; i < upgradeLevels.size(); ++i)
        upgradeLevels[i] = profile->levels[i];
    for (size_t i = 0; i < counters.size(); ++i)
        counters[i] = profile->counters[i];
    megalaserParts = profile->megalaserParts;
    // Shown tips are not stored in the profile, so a continued game starts with none shown.
    shownHints = 0;
}

} // namespace IronBarrage
