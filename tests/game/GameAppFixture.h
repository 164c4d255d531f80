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
    bool IsPlaying(int songId) override { return songId == playing; }
    void SetVolume(double newVolume) override { volume = newVolume; }

    std::vector<std::pair<int, std::string>> loads;
    double volume = -1.0; // the last volume set
    std::vector<std::string> calls;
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
