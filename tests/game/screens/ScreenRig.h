#pragma once

// The game application on the headless platform over a synthetic game folder (tiny pictures,
// the generated fonts), fully loaded, for the screen tests: mouse and keyboard through the
// widget manager, update steps with the deferred deletion, and a sound manager that logs what
// it plays.

#include "game/GameAppFixture.h"

#include "framework/platform/KeyCodes.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/MainMenuScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ScreenTest
{

// Logs (sound id, pan, looping, auto-release) for every play, and every release.
class SoundLog final : public Vexo::SoundManager
{
public:
    struct Play
    {
        int id;
        int pan;
        bool autoRelease;
    };

    class Instance final : public Vexo::SoundInstance
    {
    public:
        Instance(SoundLog& owner, int id) : owner(owner), id(id) {}
        void SetPan(int newPan) override { pan = newPan; }
        bool Play(bool, bool autoRelease) override
        {
            owner.plays.push_back({id, pan, autoRelease});
            return true;
        }
        void Release() override { ++owner.releases[id]; }

        SoundLog& owner;
        int id;
        int pan = 0;
    };

    bool IsInitialized() override { return true; }
    bool LoadSound(int, const std::string&) override { return true; }
    void SetVolume(double newVolume) override { volume = newVolume; }
    Vexo::SoundInstance* GetSoundInstance(int id) override
    {
        instances.push_back(std::make_unique<Instance>(*this, id));
        return instances.back().get();
    }

    int Count(int id) const
    {
        int n = 0;
        for (const Play& p : plays)
            n += p.id == id;
        return n;
    }

    std::vector<Play> plays;
    double volume = -1.0; // the last master volume set
    std::map<int, int> releases;
    std::vector<std::unique_ptr<Instance>> instances;
};

// One synthetic game folder for the whole test program, with a short intro movie.
inline const std::string& SyntheticGame()
{
    static GameTest::TempFolder* folder = []
    {
        auto* made = new GameTest::TempFolder();
        GameTest::WriteSyntheticGame(made->Path(), false);
        // A five-second intro over the title picture.
        GameTest::WriteText(made->Path() + "images/intro.xml",
                            "<Movie length=\"5\" background=\"0,0,0\"><Image src=\"images\\title\" "
                            "anchor=\"topleft\"><Key t=\"0\" x=\"0\" y=\"0\"/></Image></Movie>");
        // A heading, a blank line, and a title with its name on the same row.
        GameTest::WriteText(made->Path() + "data/credits.xml",
                            "<h>HEROES</h>\n<b/>\n<t>Tanks</t><l>Otto</l>\n<l>Vera</l>\n");
        return made;
    }();
    return folder->Path();
}

struct ScreenRig
{
    using Setup = std::function<void(GameTest::TestGameApp&)>;

    // beforeInit (optional) adjusts the application before it starts, e.g. its display.
    explicit ScreenRig(const std::string& gameFolder = SyntheticGame(), const Setup& beforeInit = nullptr)
        : rig(gameFolder, MakeSounds(sounds)), app(rig.app)
    {
        if (beforeInit)
            beforeInit(app);
        app.Init();
        app.RunLoading();
        manager = app.widgetManager.get();
    }

    static std::unique_ptr<Vexo::SoundManager> MakeSounds(SoundLog*& log)
    {
        auto made = std::make_unique<SoundLog>();
        log = made.get();
        return made;
    }

    bool HasFonts()
    {
        return app.GetFont(IronBarrage::FONT_NORMAL) && app.GetFont(IronBarrage::FONT_NORMAL)->IsLoaded();
    }

    // The title screen that Init shows, removed so that a test starts from an empty screen.
    void DropTitle()
    {
        if (Vexo::Widget* title = app.titleScreen.Widget())
        {
            manager->RemoveWidget(title);
            app.titleScreen = nullptr;
            delete title;
        }
    }

    // Update steps as the main loop runs them, with the deferred deletion after each.
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            app.StepLogic();
            app.ProcessSafeDeleteList();
        }
    }

    void ClickAt(int x, int y, int code = 1)
    {
        manager->MouseMove(x, y);
        manager->MouseDown(x, y, code);
        manager->MouseUp(x, y, code);
        app.ProcessSafeDeleteList();
    }
    void Click(const Vexo::Widget* widget, int code = 1)
    {
        const Vexo::Rect r = widget->GetHitRect();
        ClickAt(r.x + r.width / 2, r.y + r.height / 2, code);
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            manager->KeyChar(c);
    }
    void PressKey(int key)
    {
        manager->KeyDown(key);
        manager->KeyUp(key);
        app.ProcessSafeDeleteList();
    }

    template <typename D> D* Open(int id) { return dynamic_cast<D*>(app.FindDialog(id)); }

    SoundLog* sounds = nullptr;
    GameTest::GameAppRig rig;
    GameTest::TestGameApp& app;
    Vexo::WidgetManager* manager = nullptr;
};

// A rig showing the main menu for the given players (the first one current).
struct MenuRig : ScreenRig
{
    explicit MenuRig(std::vector<std::string> names = {"Alice"}, const Setup& beforeInit = nullptr)
        : ScreenRig(SyntheticGame(), beforeInit)
    {
        DropTitle();
        for (const std::string& name : names)
        {
            IronBarrage::PlayerProfile profile;
            profile.name = name;
            app.profiles.push_back(profile);
        }
        app.currentUser = names.empty() ? -1 : 0;
        app.ShowMainMenu();
        menu = app.mainMenu.get();
    }
    IronBarrage::MainMenuScreen* menu = nullptr;
};

} // namespace ScreenTest
