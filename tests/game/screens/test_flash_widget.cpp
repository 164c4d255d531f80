// The movie player: it reports the end once, stands still while the application lacks the
// focus, reports a movie it cannot start at the next update, draws its layers over the stage
// colour, plays its sound cues once at their time and gives their slots back.

#include "game/screens/FlashWidget.h"
#include "game/screens/MovieListener.h"

#include "framework/app/VexoAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/headless/HeadlessPlatform.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using IronBarrage::FlashWidget;

namespace
{

// Records every id passed to OnMovieFinished, in order, so a test can check both which widget
// finished and how many times.
class FinishLog : public IronBarrage::MovieListener
{
public:
    void OnMovieFinished(int id) override { finished.push_back(id); }
    std::vector<int> finished;
};

// A folder with a storyboard and a 4 x 4 opaque red TGA picture.
class MovieFolder
{
public:
    // mkdtemp replaces the XXXXXX inside the array itself, which is why the pattern is a writable
    // char array. The new folder is unique to each test.
    MovieFolder()
    {
        char pattern[] = "/tmp/vexo_movie_test_XXXXXX";
        path = mkdtemp(pattern);
        std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 32, 0x28};
        // Sixteen four-byte pixels fill the 4 x 4 picture that follows the header.
        for (int i = 0; i < 16; ++i)
            tga.insert(tga.end(), {0x00, 0x00, 0xFF, 0xFF}); // blue, green, red, alpha
        std::ofstream(path + "/red.tga", std::ios::binary)
            .write(reinterpret_cast<const char*>(tga.data()), std::streamsize(tga.size()));
    }
    ~MovieFolder()
    {
        // Uses the error_code overload so the destructor never throws, even when the folder is
        // already gone.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // Writes name.xml and returns the ".swf" name the game would ask for.
    std::string Movie(const std::string& name, const std::string& body, const std::string& length = "0.05")
    {
        // Each storyboard gets a blue stage colour and, unless told otherwise, a 0.05 second
        // length. The caller then receives a ".swf" name although only the .xml file exists on
        // disk.
        std::ofstream(path + "/" + name + ".xml")
            << "<Movie length=\"" << length << "\" background=\"0,0,255\">" << body << "</Movie>";
        return path + "/" + name + ".swf";
    }
    // Returned without an extension; the widget has to find red.tga from this name.
    std::string Picture() const { return path + "/red"; }

    std::string path;
};

// The checks imply that each Update advances the movie by 0.01 s. Four updates reach 0.04 and
// report nothing. The fifth reaches the 0.05 length and reports id 7. Fifty more updates must not
// report it again.
TEST(FlashWidget, ReportsTheEndOnceAndHoldsTheLastPicture)
{
    MovieFolder folder;
    FinishLog log;
    FlashWidget movie(7, &log);
    movie.Resize(0, 0, 40, 30);
    ASSERT_TRUE(movie.PlayMovie(folder.Movie("m", "<Image src=\"" + folder.Picture() +
                                                      "\"><Key t=\"0\" x=\"10\" y=\"10\" alpha=\"0\"/>"
                                                      "<Key t=\"0.05\" alpha=\"255\"/></Image>")))
        << movie.GetError();
    EXPECT_TRUE(movie.IsPlaying());
    for (int i = 0; i < 4; ++i)
        movie.Update();
    EXPECT_TRUE(log.finished.empty());
    movie.Update(); // 0.05 s
    EXPECT_EQ(log.finished, std::vector<int>{7});
    EXPECT_FALSE(movie.IsPlaying());
    for (int i = 0; i < 50; ++i)
        movie.Update();
    EXPECT_EQ(log.finished.size(), 1u);

    Vexo::MemoryImage canvas;
    canvas.Create(40, 30);
    Vexo::Graphics g(&canvas);
    // After the end the last frame stays, with alpha at 255. The 4 x 4 picture centred on (10, 10)
    // covers (9, 9) but not (7, 7), so (7, 7) shows the blue stage.
    movie.Draw(&g);
    // The blender may round a full channel down by one.
    EXPECT_GE((canvas.GetPixel(9, 9) >> 16) & 0xFF, 254u) << "the picture at full alpha, centred on (10, 10)";
    EXPECT_EQ(canvas.GetPixel(9, 9) & 0xFFFF, 0u);
    EXPECT_EQ(canvas.GetPixel(7, 7), 0xFF0000FFu) << "nothing outside the picture";
    EXPECT_EQ(canvas.GetPixel(20, 20), 0xFF0000FFu) << "the storyboard's stage colour";

    // Once set, the widget's own backgroundColor is drawn instead of the storyboard's stage
    // colour.
    movie.backgroundColor = Vexo::Color(0, 255, 0);
    movie.Draw(&g);
    EXPECT_EQ(canvas.GetPixel(20, 20), 0xFF00FF00u) << "the widget's own colour replaces the stage";
}

TEST(FlashWidget, StandsStillWhileTheApplicationLacksTheFocus)
{
    MovieFolder folder;
    FinishLog log;
    Vexo::WidgetManager manager;
    FlashWidget movie(0, &log);
    manager.AddWidget(&movie);
    ASSERT_TRUE(movie.PlayMovie(folder.Movie("m", "")));
    movie.Update();
    // With the focus gone, a hundred updates leave the time at the 0.01 reached by the single
    // update before.
    manager.AppFocusLost();
    for (int i = 0; i < 100; ++i)
        movie.Update();
    EXPECT_DOUBLE_EQ(movie.GetTime(), 0.01);
    EXPECT_TRUE(log.finished.empty());
    manager.AppFocusGained();
    // Four more updates reach 0.05, so the movie finishes right after the focus comes back.
    for (int i = 0; i < 4; ++i)
        movie.Update();
    EXPECT_EQ(log.finished.size(), 1u);
    // The manager outlives the movie in this scope, so the widget must be removed before it is
    // destroyed.
    manager.RemoveWidget(&movie);
}

// Four failures are covered: no file, an unclosed Image element, a picture that does not exist,
// and an unknown font. PlayMovie returns false and sets an error but must not call the listener
// itself. The next Update reports the id once, and later updates add nothing.
TEST(FlashWidget, AMovieThatCannotStartFinishesAtTheNextUpdate)
{
    MovieFolder folder;
    const std::string movies[] = {
        folder.path + "/missing.swf",
        folder.Movie("broken", "<Image>"),
        folder.Movie("nopicture", "<Image src=\"" + folder.path + "/nothing\"><Key t=\"0\"/></Image>"),
        folder.Movie("nofont", "<Text text=\"A\" font=\"NoSuchFont\"><Key t=\"0\"/></Text>"),
    };
    for (const std::string& name : movies)
    {
        FinishLog log;
        FlashWidget movie(3, &log);
        EXPECT_FALSE(movie.PlayMovie(name)) << name;
        EXPECT_FALSE(movie.GetError().empty()) << name;
        EXPECT_TRUE(log.finished.empty()) << "not from inside PlayMovie";
        movie.Update();
        EXPECT_EQ(log.finished, std::vector<int>{3}) << name;
        movie.Update();
        EXPECT_EQ(log.finished.size(), 1u) << name;
        EXPECT_FALSE(movie.IsPlaying());
    }
}

// Records loads, releases and plays by slot.
class CueSounds : public Vexo::SoundManager
{
public:
    class Instance : public Vexo::SoundInstance
    {
    public:
        Instance(CueSounds& owner, int slot) : owner(owner), slot(slot) {}
        void SetPan(int pan) override { lastPan = pan; }
        bool Play(bool, bool) override
        {
            owner.plays.push_back({slot, lastPan});
            return true;
        }
        CueSounds& owner;
        int slot;
        int lastPan = 0;
    };

    bool IsInitialized() override { return true; }
    bool LoadSound(int id, const std::string& path) override
    {
        if (path.find("missing") != std::string::npos)
            return false;
        loaded[id] = path;
        return true;
    }
    void ReleaseSound(int id) override { loaded.erase(id); }
    Vexo::SoundInstance* GetSoundInstance(int id) override
    {
        if (!loaded.count(id))
            return nullptr;
        instances.push_back(std::make_unique<Instance>(*this, id));
        return instances.back().get();
    }

    std::map<int, std::string> loaded;
    std::vector<std::pair<int, int>> plays; // (slot, pan)
    std::vector<std::unique_ptr<Instance>> instances;
};

// Both "thud" cues share one slot. The "missing" cue fails to load and gets none, so nothing plays
// at 0.01. The second update reaches 0.02 and plays thud with pan 300. Twenty more updates pass
// 0.04, giving exactly one more play.
TEST(FlashWidget, PlaysSoundCuesOnceAtTheirTimeAndGivesTheSlotsBack)
{
    MovieFolder folder;
    Vexo::HeadlessParts parts;
    Vexo::VexoAppBase app(Vexo::CreateHeadlessPlatform(&parts));
    app.debugOutput = false;
    auto sounds = std::make_unique<CueSounds>();
    CueSounds* cueSounds = sounds.get();
    // The application takes ownership of the manager; cueSounds is a raw pointer that stays valid
    // as long as the application does.
    app.soundManager = std::move(sounds);
    {
        // The inner scope destroys the widget before the final check. A null listener is accepted
        // when nobody needs the end report.
        FlashWidget movie(0, nullptr);
        ASSERT_TRUE(movie.PlayMovie(folder.Movie("m",
                                                 "<Sound t=\"0.02\" name=\"thud\" pan=\"300\"/>"
                                                 "<Sound t=\"0.04\" name=\"thud\"/>"
                                                 "<Sound t=\"0.01\" name=\"missing\"/>",
                                                 "0.1")));
        ASSERT_EQ(cueSounds->loaded.size(), 1u) << "one slot per sound name; a missing sound stays silent";
        const int slot = cueSounds->loaded.begin()->first;
        EXPECT_GE(slot, FlashWidget::kFirstSoundSlot);
        // The path is "sounds\\" plus the cue name, with no extension.
        EXPECT_EQ(cueSounds->loaded.begin()->second, "sounds\\thud");
        movie.Update();
        EXPECT_TRUE(cueSounds->plays.empty());
        movie.Update();
        ASSERT_EQ(cueSounds->plays.size(), 1u);
        EXPECT_EQ(cueSounds->plays[0], std::make_pair(slot, 300));
        for (int i = 0; i < 20; ++i)
            movie.Update();
        EXPECT_EQ(cueSounds->plays.size(), 2u);
    }
    EXPECT_TRUE(cueSounds->loaded.empty()) << "the movie's sounds are released with it";
}

} // namespace
