// Finding the program's content: beside the executable first (a build folder), then the
// installation's data folder relative to the executable (a moved installation), then the
// folder the build was configured for.

#include "framework/platform/ContentFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace Vexo;

namespace
{

TEST(ContentFolder, CandidatesComeInLookupOrderNormalisedAndOnce)
{
    struct Case
    {
        const char* what;
        ContentSearch search;
        std::vector<std::string> expected;
    } cases[] = {
        {"installed under a prefix",
         {"/opt/ib/games", "m", "../share/games/ironbarrage", "/usr/share/games/ironbarrage"},
         {"/opt/ib/games", "/opt/ib/share/games/ironbarrage", "/usr/share/games/ironbarrage"}},
        {"the configured prefix is where the program is",
         {"/usr/games/", "m", "../share/games/ironbarrage/", "/usr/share/games/ironbarrage"},
         {"/usr/games", "/usr/share/games/ironbarrage"}},
        {"executable folder unknown: a relative folder cannot be placed",
         {"", "m", "../share/games/ironbarrage", "/usr/share/games/ironbarrage"},
         {"/usr/share/games/ironbarrage"}},
        {"an absolute data folder given as the relative one",
         {"/opt/ib/bin", "m", "/srv/ib/data", ""},
         {"/opt/ib/bin", "/srv/ib/data"}},
        {"a relative configured folder is no place at all",
         {"/opt/ib/bin", "m", "", "share/ironbarrage"},
         {"/opt/ib/bin"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentFolderCandidates(c.search), c.expected) << c.what;
}

// An installation tree in a scratch folder: <root>/<prefix>/games holds the executable and
// <root>/<prefix>/share/games/ironbarrage the content.
class ContentFolderTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vexo-content-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Folder(const std::string& relative)
    {
        fs::create_directories(root / relative);
        return (root / relative).string();
    }
    std::string Content(const std::string& relative)
    {
        const std::string folder = Folder(relative);
        fs::create_directories(folder + "/data");
        std::ofstream(folder + "/data/levels.xml") << "<levels/>";
        return folder;
    }
    ContentSearch Search(const std::string& executableFolder, const std::string& configured)
    {
        return {executableFolder, "data/levels.xml", "../share/games/ironbarrage", configured};
    }

    fs::path root;
};

TEST_F(ContentFolderTree, TheBuildFolderWinsOverAnyInstallation)
{
    const std::string build = Content("build/game");
    const std::string configured = Content("usr/share/games/ironbarrage");
    EXPECT_EQ(FindContentFolder(Search(build, configured)), build);
}

TEST_F(ContentFolderTree, AnInstallationFindsItsOwnDataFolderEvenWhenMoved)
{
    // Configured for /usr but copied elsewhere: the copy's own data folder is used.
    const std::string configured = Content("usr/share/games/ironbarrage");
    const std::string moved = Content("home/player/ib/share/games/ironbarrage");
    const std::string games = Folder("home/player/ib/games");
    EXPECT_EQ(FindContentFolder(Search(games, configured)), moved);
}

TEST_F(ContentFolderTree, TheConfiguredFolderIsTheLastResort)
{
    const std::string configured = Content("usr/share/games/ironbarrage");
    const std::string games = Folder("opt/lonely/games");
    EXPECT_EQ(FindContentFolder(Search(games, configured)), configured);
}

TEST_F(ContentFolderTree, FoldersWithoutTheMarkerFileDoNotCount)
{
    const std::string games = Folder("prefix/games");
    // Beside the program only an empty data folder, the marker name is a folder in the
    // installation, and the configured folder does not exist.
    Folder("prefix/games/data");
    Folder("prefix/share/games/ironbarrage/data/levels.xml");
    EXPECT_EQ(FindContentFolder(Search(games, (root / "nowhere").string())), "");

    ContentSearch noMarker = Search(Content("build/game"), "");
    noMarker.marker.clear();
    EXPECT_EQ(FindContentFolder(noMarker), "");
}

} // namespace
