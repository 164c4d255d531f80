// The game application: identity, start-up, the loading thread, settings, sound cool-downs,
// music, pictures and shutdown.

#include "game/app/GameApp.h"

#include "game/app/ContentLocation.h"

#include "framework/graphics/DDInterface.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/CursorKind.h"
#include "framework/platform/FileSystem.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/ImageFont.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace IronBarrage
{

GameApp* gGameApp = nullptr;

namespace
{

constexpr int kLoadingTotal = 238;
constexpr int kSoundCooldown = 10;          // update steps between two starts of a sound
constexpr int kExplosionSoundCooldown = 20; // for "bigexplode" and "smallexplode"
constexpr int kStatBeepFollowCooldown = 5;  // "statbeep" also holds back the sound after it

// The start-up timings are measured on the wall clock; game logic never sees them.
int64_t WallMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string ImagePath(const char* name)
{
    return std::string("images\\") + name;
}

} // namespace

// [SECTION] Life cycle

GameApp::GameApp(std::unique_ptr<Vexo::Platform> platform) : VexoAppBase(std::move(platform))
{
    companyName = "Brontel";
    productName = "IronBarrage";
    productVersion = "1.0";
    title = "Iron Barrage Deluxe " + productVersion;
    registryKey = "Brontel\\" + productName;
    musicVolume = 0.3;
    effectsVolume = 0.9;
    customCursorsEnabled = true;
    gGameApp = this;
}

GameApp::~GameApp()
{
    Shutdown();
    // The loading thread fills the sheets below; it must be done before they go.
    StopLoadingThread();
    DestroyScreens();
    if (gGameApp == this)
        gGameApp = nullptr;
}

bool GameApp::ChooseWorkingDirectory(const std::string& executableFolder)
{
    const std::string content = FindGameContentFolder(executableFolder);
    // Without content anywhere the program's folder stays the working folder, and loading
    // reports the first file it misses.
    if (content.empty())
        return false;
    contentBesideProgram = content == executableFolder;
    return chdir(content.c_str()) == 0;
}

void GameApp::Init()
{
    VexoAppBase::Init();
    if (shutdown)
        return;
    const int64_t start = WallMs();

    soundCooldowns.fill(0);

    if (userDataFolder.empty())
        userDataFolder = contentBesideProgram ? ChooseUserDataFolder() : Vexo::DataDir() + "userdata/";
    if (saveFolder.empty())
        saveFolder = playingDemo ? Vexo::StateDir() + "demo-playback/userdata/" : userDataFolder;
    // Saves of an earlier run that was killed may have left temporary files beside ours.
    if (HoldsInstanceLock())
        Vexo::RemoveStaleTemporaryFiles(userDataFolder);
    ExchangeDemoUserData();
    LoadProfiles();
    LoadHighScores();
    userDataLoaded = true;

    for (int i = 0; i < kFontCount; ++i)
        fonts[size_t(i)] =
            std::make_unique<Vexo::ImageFont>(this, std::string("Fonts\\") + kFontNames[size_t(i)] + ".txt");

    if (musicInterface)
    {
        musicInterface->LoadMusic(MUSIC_LOVE_THEME, "music\\LoveTheme.ogg");
        for (int id = MUSIC_BATTLE; id <= MUSIC_TITLE; ++id) // one module, five starting orders
            musicInterface->LoadMusic(id, "music\\Stormhull.mo3");
    }

    const int64_t imagesStart = WallMs();
    if (!LoadInitImages())
        return;
    loadTimes.initImages = WallMs() - imagesStart;

    const int64_t soundsStart = WallMs();
    if (soundManager && soundManager->IsInitialized() && !LoadSoundRow(SOUND_GUNPOWERUP))
    {
        FailFatal(std::string("Failed to load sounds\\") + kSoundTable[SOUND_GUNPOWERUP].name);
        return;
    }
    loadTimes.initSounds = WallMs() - soundsStart;

    for (int i = 0; i < kTargetImageCount; ++i)
    {
        const std::string path = "images\\target" + std::to_string(i + 1);
        auto image = std::make_unique<Vexo::MemoryImage>();
        if (!Vexo::ImageLib::LoadIntoImage(path, *image))
        {
            FailFatal("Failed to load " + path);
            return;
        }
        targetImages[size_t(i)] = std::move(image);
    }

    ReadGameSettings();

    // The battle runs on the display's refresh; the title screen starts the loading thread.
    waitForVSync = true;
    vsyncUpdates = true;
    autoStartLoading = false;

    SetCursorPicture(Vexo::CURSOR_POINTER, GetImage(IMAGE_CURSOR_POINTER));
    SetCursorPicture(Vexo::CURSOR_HAND, GetImage(IMAGE_CURSOR_HAND));
    SetCursorPicture(Vexo::CURSOR_DRAGGING, GetImage(IMAGE_CURSOR_DRAGGING));
    SetCursorPicture(Vexo::CURSOR_TEXT, GetImage(IMAGE_CURSOR_TEXT));

    if (!LoadCraft() || !LoadLevels() || !LoadAnims() || !LoadBosses())
        return;
    loadTimes.initOther = WallMs() - start - loadTimes.initImages - loadTimes.initSounds;

    ShowTitleScreen();
}

void GameApp::ReadGameSettings()
{
    int lastUser = 0;
    if (!ReadRegistryInteger("LastUser", lastUser))
    {
        lastUser = 0;
        WriteRegistryInteger("LastUser", 0);
    }
    // The profile file and this index are saved at different moments: keep it inside the list.
    currentUser = lastUser;
    ClampCurrentUser();

    int particles = 10000;
    if (!ReadRegistryInteger("Particles", particles))
    {
        particles = 10000;
        WriteRegistryInteger("Particles", particles);
    }
    particleLevel = std::clamp(double(particles) / 10000.0, 0.0, 1.0);
}

void GameApp::Shutdown()
{
    if (shutdown)
        return;
    WriteRegistryInteger("LastUser", std::max(currentUser, 0));
    WriteRegistryInteger("Particles", int(std::lround(std::clamp(particleLevel, 0.0, 1.0) * 10000.0)));
    if (userDataLoaded)
    {
        // The window is going: a failed save is told in a message box, once for both files.
        savingAtExit = true;
        if (!profiles.empty())
            SaveProfiles();
        SaveHighScores();
        savingAtExit = false;
    }
    VexoAppBase::Shutdown();
}

void GameApp::FailFatal(const std::string& text)
{
    ShowFatalError(text);
    gameExitCode = 1;
    // Inside the running loop the shutdown waits for the next timing pass, so that no widget
    // is torn down under its own handler.
    if (running)
        RequestShutdown();
    else
        Shutdown();
}

// [SECTION] Pictures and sounds

bool GameApp::LoadImageRow(int row)
{
    const ImageRow& entry = kImageTable[size_t(row)];
    auto sheet = std::make_unique<SpriteSheet>();
    if (!sheet->Load(ImagePath(entry.name), entry.columns, entry.rows, entry.mask))
        return false;
    if (entry.noTexture16)
        sheet->GetImage()->SetTextureFlags(Vexo::MemoryImage::kTextureNo16Bit);
    sheets[size_t(row)] = std::move(sheet);
    return true;
}

bool GameApp::LoadInitImages()
{
    for (int row = 0; row < kInitImageCount; ++row)
    {
        if (!LoadImageRow(row))
        {
            FailFatal(std::string("Failed to load images\\") + kImageTable[size_t(row)].name);
            return false;
        }
    }
    return true;
}

bool GameApp::LoadSoundRow(int id)
{
    const SoundRow& entry = kSoundTable[size_t(id)];
    if (!soundManager->LoadSound(id, std::string("sounds\\") + entry.name))
        return false;
    soundManager->SetBaseVolume(id, entry.baseVolume);
    return true;
}

void GameApp::LoadResources()
{
    // Runs on the loading thread: it touches only the sheets of rows 11 and above, the sound
    // manager's slots and the progress counters. Failures are reported by the main thread.
    loadingTotal = kLoadingTotal;
    loadingCurrent = 0;

    const int64_t imagesStart = WallMs();
    for (int row = kInitImageCount; row < kImageCount; ++row)
    {
        if (shutdown)
            return;
        if (!LoadImageRow(row))
        {
            RecordLoadingFailure(std::string("Failed to load images\\") + kImageTable[size_t(row)].name);
            return;
        }
        ++loadingCurrent;
    }
    loadTimes.threadImages = WallMs() - imagesStart;

    const int64_t soundsStart = WallMs();
    if (soundManager && soundManager->IsInitialized())
    {
        for (int id = 1; id < kSoundCount; ++id)
        {
            if (shutdown)
                return;
            if (!LoadSoundRow(id))
            {
                RecordLoadingFailure(std::string("Failed to load sounds\\") + kSoundTable[size_t(id)].name);
                return;
            }
            ++loadingCurrent;
        }
    }
    else
        loadingCurrent += kSoundCount;
    loadTimes.threadSounds = WallMs() - soundsStart;
}

SpriteSheet* GameApp::GetSheet(int imageId)
{
    if (imageId < 0 || imageId >= kImageCount)
        return nullptr;
    // Rows from the loading thread are read only once the main thread has seen it finish.
    if (imageId >= kInitImageCount && !loaded)
        return nullptr;
    return sheets[size_t(imageId)].get();
}

Vexo::MemoryImage* GameApp::GetImage(int imageId)
{
    SpriteSheet* sheet = GetSheet(imageId);
    return sheet ? sheet->GetImage() : nullptr;
}

void GameApp::PrepareForDrawing(const SpriteSheet* sheet)
{
    Vexo::DDInterface* display = GetDisplay();
    Vexo::MemoryImage* image = sheet ? sheet->GetImage() : nullptr;
    if (!prepareDrawingCopies || !image || !display || display->Is3D())
        return;
    image->GetPremultipliedPixels(*display);
    image->GetAlphaRunTable();
}

void GameApp::PrepareSheetsForDrawing()
{
    for (int row = 0; row < kImageCount; ++row)
        PrepareForDrawing(GetSheet(row));
    for (const AnimList& list : animLists)
    {
        for (const AnimDef& anim : list)
            PrepareForDrawing(anim.image.get());
    }
}

Vexo::MemoryImage* GameApp::GetTargetImage(int index)
{
    if (index < 0 || index >= kTargetImageCount)
        return nullptr;
    return targetImages[size_t(index)].get();
}

Vexo::ImageFont* GameApp::GetFont(int fontId)
{
    if (fontId < 0 || fontId >= kFontCount)
        return nullptr;
    return fonts[size_t(fontId)].get();
}

int GameApp::LevelOfMission(int mission)
{
    return mission == kLastMission ? 9 : std::max(mission, 0) % 9;
}

bool GameApp::LoadBackgroundSet(const std::string& stem, bool withMap)
{
    static constexpr struct
    {
        int row;
        const char* suffix;
    } kParts[] = {{IMAGE_BG_SKY, "_sky"},
                  {IMAGE_BG_BACK, "_bg"},
                  {IMAGE_BG_BACK2, "_bg2"},
                  {IMAGE_BG_MAP, "_map"},
                  {IMAGE_BG_GROUND, "_ground"}};
    for (const auto& part : kParts)
    {
        if (part.row == IMAGE_BG_MAP && !withMap)
            continue;
        const std::string path = "images\\backgrounds\\" + stem + part.suffix;
        // The sheet object stays the same, so whoever holds it draws the new picture.
        std::unique_ptr<SpriteSheet>& sheet = sheets[size_t(part.row)];
        if (!sheet)
            sheet = std::make_unique<SpriteSheet>();
        if (!sheet->Load(path, 1, 1))
        {
            FailFatal("Failed to load " + path);
            return false;
        }
        if (part.row == IMAGE_BG_SKY)
            sheet->GetImage()->SetTextureFlags(Vexo::MemoryImage::kTextureNo16Bit);
        PrepareForDrawing(sheet.get());
    }
    return true;
}

bool GameApp::LoadMissionBackgrounds(int mission)
{
    const size_t level = size_t(LevelOfMission(mission));
    if (level >= levelDefs.size())
    {
        FailFatal("No landscape for mission " + std::to_string(mission + 1) + " in data\\levels.xml");
        return false;
    }
    return LoadBackgroundSet(levelDefs[level].name, true);
}

bool GameApp::LoadSurvivalBackgrounds()
{
    return LoadBackgroundSet("survival", false);
}

// [SECTION] Sound and music

void GameApp::PlayEffect(int soundId, int pan)
{
    if (soundId >= 0 && soundId < kSoundCount)
    {
        int& cooldown = soundCooldowns[size_t(soundId)];
        if (cooldown > 0)
            return;
        cooldown = (soundId == SOUND_BIGEXPLODE || soundId == SOUND_SMALLEXPLODE) ? kExplosionSoundCooldown
                                                                                  : kSoundCooldown;
        if (soundId == SOUND_STATBEEP)
            soundCooldowns[size_t(soundId) + 1] = kStatBeepFollowCooldown;
    }
    VexoAppBase::PlayEffect(soundId, pan);
}

void GameApp::PlayEffect(int soundId)
{
    PlayEffect(soundId, 0);
}

void GameApp::StepLogic()
{
    VexoAppBase::StepLogic();
    for (int& cooldown : soundCooldowns)
    {
        if (cooldown > 0)
            --cooldown;
    }
}

void GameApp::SwitchMusic(int songId, int order)
{
    if (!musicInterface)
        return;
    musicInterface->FadeOutAll(true, kMusicFadeOutSpeed);
    musicInterface->FadeIn(songId, order, kMusicFadeInSpeed, false);
}

void GameApp::PlayMenuMusic()
{
    if (musicInterface && !musicInterface->IsPlaying(MUSIC_MENU))
        SwitchMusic(MUSIC_MENU, kMusicMenuOrder);
}

} // namespace IronBarrage
