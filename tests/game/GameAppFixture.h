#pragma once

// A game application on the headless platform over a game folder: the generated content or a
// small synthetic folder written by the test (tiny pictures for every image-table row, short
// sounds, minimal data files). Settings, user data and the sound cache live in a temporary
// folder; the working directory is restored afterwards.

#include "GameTestSupport.h"

#include "framework/platform/headless/HeadlessPlatform.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "game/app/GameApp.h"
#include "game/app/GameTables.h"

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace GameTest
{

// [SECTION] Synthetic content

inline void WriteTga(const std::string& path, int width, int height, uint32_t argb = 0xFF808080u)
{
    std::vector<uint8_t> data(18, 0);
    data[2] = 2; // uncompressed true colour
    data[12] = uint8_t(width);
    data[13] = uint8_t(width >> 8);
    data[14] = uint8_t(height);
    data[15] = uint8_t(height >> 8);
    data[16] = 32;
    data[17] = 0x28; // 8 alpha bits, top-left origin
    for (int i = 0; i < width * height; ++i)
        for (int b = 0; b < 4; ++b)
            data.push_back(uint8_t(argb >> (8 * b)));
    WriteBytes(path, data);
}

inline void WriteWav(const std::string& path)
{
    const int samples = 64;
    std::vector<uint8_t> data;
    auto put = [&](uint32_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            data.push_back(uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { data.insert(data.end(), t, t + 4); };
    tag("RIFF");
    put(36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);     // PCM
    put(1, 2);     // mono
    put(22050, 4); // rate
    put(44100, 4); // bytes per second
    put(2, 2);     // block align
    put(16, 2);    // bits
    tag("data");
    put(samples * 2, 4);
    for (int i = 0; i < samples; ++i)
        put(uint32_t(int16_t((i % 8) * 1000)), 2);
    WriteBytes(path, data);
}

// The real path of a table name below a folder ("backgrounds\x" -> folder + "backgrounds/x").
inline std::string Below(const std::string& folder, std::string name)
{
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return folder + name;
}

inline std::string LevelsXml(int count)
{
    static const char* const kNames[] = {"PLAINS", "COAST", "HILLS", "JUNGLE", "TUNDRA",  "SWAMP",
                                         "CITY",   "DUNES", "PEAKS", "CORE",   "SURVIVAL"};
    std::string text = "<Levels>\n";
    for (int i = 0; i < count; ++i)
        text += std::string("<Level name=\"") + kNames[i % 11] +
                "\" length=\"15000\"><Intel text=\"one\"/>"
                "<Intel text=\"two\"/></Level>\n";
    return text + "</Levels>\n";
}

inline std::string WavesXml(int levels, const char* craftName = "alpha")
{
    std::string text = "<Waves>\n";
    for (int i = 0; i < levels; ++i)
        text += std::string("<Level><Wave length=\"600\"><Craft id=\"") + craftName +
                "\" qty=\"3\"/></Wave></Level>\n";
    return text + "</Waves>\n";
}

// A boss file with every value the bosses read (small numbers, two levels each).
inline std::string BossesXml()
{
    const char* level =
        R"(<Helicopter><L armor="5" score="10" speed="0.5"><Turret armor="1" fire="90"/><Launcher armor="1" fire="90"/></L></Helicopter>
<Battleship><L armor="5" score="10" turretarmor="1"><Turret1 fire="90" speed="0.1"/><Turret2 fire="90" speed="0.1"/><Turret3 fire="90" speed="0.1"/><Turret4 fire="90" speed="0.1"/><Launcher fire="90"/></L></Battleship>
<Rainer><L armor="5" score="10" fire="90"><Dish up="90" down="90" meteors="2"/></L></Rainer>
<Wrecker><L armor="5" score="10"/></Wrecker>
<Ape><L armor="5" score="10" throw="0.1"><Jump xspeed="3" yspeed="9" gravity="0.25"/></L></Ape>
<Eye><L armor="5" score="10" fire="90"><Hand armor="1" fire="90"/></L></Eye>
<Head><L armor="5" score="10" speed="3"><Charge delay="90"/><Launcher1 fire="90"/><Launcher2 fire="90"/><Bomb on="9" off="9" freq="3"/></L></Head>
<Worm><L armor="5" score="10" fire="90" boulders="2"><Turret armor="1" fire="90"/><Jump jump="10" depth="700" gravity="0.1" lateral="2"/><JumpFast jump="12" depth="700" gravity="0.15" lateral="3"/></L></Worm>
<Robot><L armor="5" score="10" fire="90"><Launcher armor="1" fire="90"/><Arm armor="1"/><Jump downaccel="0.25" downmax="7" upaccel="0.35" upmax="6"/></L></Robot>
)";
    std::string text = "<Bosses>\n";
    for (const char* name : {"Level1", "Level2"})
    {
        std::string part = level;
        for (size_t at = 0; (at = part.find("<L ", at)) != std::string::npos;)
            part.replace(at + 1, 1, name), at += 1;
        for (size_t at = 0; (at = part.find("</L>", at)) != std::string::npos;)
            part.replace(at + 2, 1, name), at += 2;
        text += part;
    }
    // The levels of the same boss are gathered by the reader, wherever they stand.
    return text +
           R"(<Final><Level armor="5" score="10"><Laser fire="90"/><Turret fire="90"/><SmallLauncher fire="90"/><BigLauncher fire="90"/><Bomb fire="90"/></Level></Final>
</Bosses>
)";
}

// Writes a complete small game folder: every image-table row as a picture with two pixels per
// cel each way, the crosshairs, the level backgrounds, the data files, and (withSounds) a short
// WAV for every sound. The fonts are the generated ones (linked), or with generatedFonts false
// empty descriptors that load quickly and draw nothing. Music is not read (the tests record it).
inline void WriteSyntheticGame(const std::string& folder, bool withSounds, bool generatedFonts = true)
{
    for (const IronBarrage::ImageRow& row : IronBarrage::kImageTable)
        WriteTga(Below(folder + "images/", row.name) + ".tga", 2 * row.columns, 2 * row.rows);
    for (int i = 1; i <= IronBarrage::kTargetImageCount; ++i)
        WriteTga(folder + "images/target" + std::to_string(i) + ".tga", 4, 4);
    for (const char* stem : {"plains", "survival"})
        for (const char* part : {"_sky", "_bg", "_bg2", "_map", "_ground"})
            WriteTga(folder + "images/backgrounds/" + stem + part + ".tga", 4, 4);
    WriteText(folder + "data/craft.xml", "<Enemies><Craft name=\"alpha\" points=\"100\" armor=\"3\"/>"
                                         "<Craft name=\"beta\" points=\"200\" armor=\"5\"/></Enemies>\n");
    WriteText(folder + "data/levels.xml", LevelsXml(11));
    WriteText(folder + "data/waves.xml", WavesXml(19));
    WriteText(folder + "data/bosses.xml", BossesXml());
    for (int i = 0; i < 10; ++i)
        WriteText(folder + "data/survival" + std::to_string(i) + ".xml",
                  WavesXml(14, i % 2 ? "beta" : "alpha"));
    if (withSounds)
        for (const IronBarrage::SoundRow& row : IronBarrage::kSoundTable)
            WriteWav(folder + "sounds/" + row.name + ".wav");
    const std::string fontFolder = std::string(VEXO_GAME_DIR) + "/Fonts";
    if (generatedFonts && std::filesystem::is_directory(fontFolder))
        std::filesystem::create_directory_symlink(fontFolder, folder + "Fonts");
    else // empty descriptors: fonts that draw nothing, quick to load
        for (const char* name : IronBarrage::kFontNames)
            WriteText(folder + "Fonts/" + name + ".txt", "");
}

// [SECTION] Recording stand-ins

class RecordingMusic final : public Vexo::MusicInterface
{
public:
    bool LoadMusic(int songId, const std::string& fileName) override
    {
        loads.emplace_back(songId, fileName);
        return true;
    }
    void FadeOutAll(bool stop, double speed) override
    {
        calls.push_back("FadeOutAll " + Num(stop) + " " + Num(speed));
    }
    void FadeOut(int songId, bool stop, double speed) override
    {
        calls.push_back("FadeOut " + Num(songId) + " " + Num(stop) + " " + Num(speed));
    }
    void FadeIn(int songId, int offset, double speed, bool noLoop) override
    {
        calls.push_back("FadeIn " + Num(songId) + " " + Num(offset) + " " + Num(speed) + " " + Num(noLoop));
        playing = songId;
    }
    void PlayMusic(int songId, int offset, bool noLoop) override
    {
        plays.push_back(Num(songId) + " " + Num(offset) + " " + Num(noLoop));
        playing = songId;
    }
    bool IsPlaying(int songId) override { return songId == playing; }
    void SetVolume(double newVolume) override { volume = newVolume; }

    std::vector<std::pair<int, std::string>> loads;
    double volume = -1.0; // the last volume set
    std::vector<std::string> calls;
    std::vector<std::string> plays; // PlayMusic calls: "song offset noLoop"
    int playing = -1;

private:
    template <typename T> static std::string Num(T v)
    {
        std::ostringstream out;
        out << v;
        return out.str();
    }
};

// A working sound manager that loads every sound and counts the instances handed out.
class CountingSoundManager final : public Vexo::SoundManager
{
public:
    bool IsInitialized() override { return true; }
    bool LoadSound(int id, const std::string&) override { return id != failId; }
    bool SetBaseVolume(int id, double volume) override
    {
        baseVolumes[id] = volume;
        return true;
    }
    Vexo::SoundInstance* GetSoundInstance(int id) override
    {
        ++plays[id];
        return &instance;
    }

    int failId = -1;
    std::map<int, int> plays;
    std::map<int, double> baseVolumes;
    Vexo::SoundInstance instance;
};

// [SECTION] The application

class TestGameApp final : public IronBarrage::GameApp
{
public:
    TestGameApp(Vexo::HeadlessParts& parts, std::string gameFolderIn, const std::string& scratch,
                std::unique_ptr<Vexo::SoundManager> sound)
        : IronBarrage::GameApp(Vexo::CreateHeadlessPlatform(&parts)), gameFolder(std::move(gameFolderIn))
    {
        singleInstanceCheck = false;
        debugOutput = false;
        SetSettingsFile(scratch + "settings.ini");
        userDataFolder = scratch + "userdata/";
        soundManager = std::move(sound);
        // Most tests draw little, and making every picture's drawing copies up front is over a
        // second of start-up under the sanitizers; the tests of that ask for it.
        prepareDrawingCopies = false;
    }

    bool ChooseWorkingDirectory(const std::string&) override { return chdir(gameFolder.c_str()) == 0; }
    std::unique_ptr<Vexo::MusicInterface> CreateMusicPlayer(Vexo::WindowId) override
    {
        auto created = std::make_unique<RecordingMusic>();
        music = created.get();
        return created;
    }

    // Runs the loading thread to its end and lets the main thread react.
    void RunLoading()
    {
        BeginLoading();
        while (!loadingCompleted)
            std::this_thread::yield();
        TryStepLogic();
    }

    RecordingMusic* music = nullptr;
    std::string gameFolder;
};

// Owns the scratch folder, the platform parts and the application; puts the working directory
// back at the end.
struct GameAppRig
{
    explicit GameAppRig(const std::string& gameFolder, std::unique_ptr<Vexo::SoundManager> sound = nullptr)
        : startFolder(std::filesystem::current_path()),
          app(parts, gameFolder, scratch.Path(),
              sound ? std::move(sound) : std::make_unique<Vexo::SoundManager>())
    {
    }
    ~GameAppRig()
    {
        app.Shutdown();
        std::error_code ignored;
        std::filesystem::current_path(startFolder, ignored);
    }

    std::vector<Vexo::HeadlessDesktop::ShownBox> Boxes(const std::string& title) const
    {
        std::vector<Vexo::HeadlessDesktop::ShownBox> found;
        for (const auto& box : parts.desktop->shownBoxes)
            if (box.title == title)
                found.push_back(box);
        return found;
    }

    TempFolder scratch;
    std::filesystem::path startFolder;
    Vexo::HeadlessParts parts;
    TestGameApp app;
};

} // namespace GameTest
