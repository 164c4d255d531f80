#pragma once

// An application on the headless platform for tests: fake clock, scripted window messages and
// message boxes, settings in a temporary file, a recording sound manager and music player, and
// no change of working directory or single-instance lock.

#include "framework/app/VexoAppBase.h"
#include "framework/platform/KeyCodes.h"
#include "framework/platform/headless/HeadlessPlatform.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace VexoTest
{

// Remembers the last volume it was given.
class RecordingSoundManager final : public Vexo::SoundManager
{
public:
    void SetVolume(double v) override { volume = v; }
    double volume = -1.0;
};

class RecordingMusic final : public Vexo::MusicInterface
{
public:
    void SetVolume(double v) override { volume = v; }
    void Update() override { ++updates; }
    double volume = -1.0;
    int updates = 0;
};

// A full-screen widget that records its input and counts its updates; with dirtyEveryUpdate
// it asks to be redrawn after each step, so each draw presents a frame.
class ProbeWidget : public Vexo::Widget
{
public:
    ProbeWidget() { Resize(0, 0, 640, 480); }
    bool AcceptsFocus() const override { return true; }
    void Update() override
    {
        Vexo::Widget::Update();
        ++updates;
        if (dirtyEveryUpdate)
            MarkDirty();
        if (!dirtyPartEveryUpdate.IsEmpty())
            MarkDirtyRect(dirtyPartEveryUpdate);
    }
    void KeyDown(int key) override { keys.push_back(key); }
    void KeyChar(char c) override { chars.push_back(c); }
    void MouseDown(int, int, int code) override { mouseDowns.push_back(code); }

    int updates = 0;
    bool dirtyEveryUpdate = false;
    Vexo::Rect dirtyPartEveryUpdate; // asks for this part to be redrawn after each step
    std::vector<int> keys;
    std::vector<char> chars;
    std::vector<int> mouseDowns;
};

// A fresh temporary folder, removed at the end of the test.
class TempFolder
{
public:
    TempFolder()
    {
        char pattern[] = "/tmp/vexo_app_test_XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

class TestApp : public Vexo::VexoAppBase
{
public:
    explicit TestApp(Vexo::HeadlessParts& parts, const std::string& settingsFile)
        : Vexo::VexoAppBase(Vexo::CreateHeadlessPlatform(&parts))
    {
        registryKey = "Brontel\\IronBarrage";
        title = "Test";
        singleInstanceCheck = false;
        debugOutput = false;
        SetSettingsFile(settingsFile);
        auto sound = std::make_unique<RecordingSoundManager>();
        recordingSound = sound.get();
        soundManager = std::move(sound);
    }
    // As every application does: the loading thread runs this object's LoadResources, so it is
    // waited for before this part of the object goes (the base destructor would be too late).
    ~TestApp() override { StopLoadingThread(); }

    bool ChooseWorkingDirectory(const std::string&) override { return true; }
    std::unique_ptr<Vexo::MusicInterface> CreateMusicPlayer(Vexo::WindowId) override
    {
        auto music = std::make_unique<RecordingMusic>();
        recordingMusic = music.get();
        return music;
    }

    RecordingSoundManager* recordingSound = nullptr;
    RecordingMusic* recordingMusic = nullptr;
};

// Init, a focused probe widget and the state Start leaves before its loop, without the loop.
struct RunningApp
{
    RunningApp() : app(parts, folder.File("settings.ini"))
    {
        app.Init();
        app.widgetManager->AddWidget(&probe);
        app.widgetManager->SetFocus(&probe);
        app.BeginLoading();
        app.running = true;
        app.ResetTimingBacklog(false);
    }
    ~RunningApp() { app.widgetManager->RemoveWidget(&probe); }

    // Runs timing passes that may not sleep until one would have to, returning the steps run.
    int RunWithoutSleeping()
    {
        int before = app.updateCount;
        for (int guard = 0; guard < 100000 && app.RunTimingPass(false); ++guard)
        {
        }
        return app.updateCount - before;
    }

    // Lets the loading thread finish and the main thread react to it.
    void FinishLoading()
    {
        while (!app.loadingCompleted)
            std::this_thread::yield();
        app.TryStepLogic();
    }

    TempFolder folder;
    Vexo::HeadlessParts parts;
    TestApp app;
    ProbeWidget probe;
};

} // namespace VexoTest
