#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen
{

// Folders of the game directory, spelt the one way every generator uses. The game looks paths
// up without regard to case, so "Images\Anims" finds "images/Anims".
namespace dirs
{
inline constexpr std::string_view kImages = "images";
inline constexpr std::string_view kAnims = "images/Anims";
inline constexpr std::string_view kSounds = "sounds";
inline constexpr std::string_view kMusic = "music";
inline constexpr std::string_view kFonts = "Fonts";
inline constexpr std::string_view kData = "data";
} // namespace dirs

// What a generator sees while it runs: where the sources are, where the output goes, and a
// place to report problems. One context per generator run; Write may be called from several
// contexts on different threads at once.
class Context
{
public:
    Context(std::filesystem::path contentDir, std::filesystem::path outDir, std::string generatorName);

    const std::filesystem::path& ContentDir() const { return contentDir; }
    const std::filesystem::path& OutDir() const { return outDir; }
    const std::string& GeneratorName() const { return name; }

    // Full path of a source below content/.
    std::filesystem::path Source(std::string_view relative) const { return contentDir / relative; }
    // Reads a source file as text; false (with an error recorded) when it cannot be read.
    bool ReadSource(std::string_view relative, std::string& out);

    // Writes bytes to a path relative to the game folder ("images/title.png"). The first
    // component must be one of the folders in dirs. The file is replaced atomically and only
    // when its content changed, so unchanged outputs keep their time stamps.
    bool Write(std::string_view relative, std::span<const unsigned char> bytes);
    bool WriteText(std::string_view relative, std::string_view text);

    // Records an error; returns false so that generators can `return ctx.Fail(...)`.
    bool Fail(std::string message);
    const std::vector<std::string>& Errors() const { return errors; }
    // Paths written so far, relative to the game folder.
    const std::vector<std::string>& Written() const { return written; }

private:
    std::filesystem::path contentDir;
    std::filesystem::path outDir;
    std::string name;
    std::vector<std::string> errors;
    std::vector<std::string> written;
};

using GenerateFn = std::function<bool(Context&)>;

// One unit of the content build. outputs lists the files it writes, relative to the game
// folder; an entry may end in "*" for a family of files ("sounds/*.ogg"). sources lists what
// it reads below content/ (informational; the build reruns on any change under content/).
struct Generator
{
    std::string name;
    std::vector<std::string> outputs;
    std::vector<std::string> sources;
    GenerateFn run;
    // Rough cost, used to start expensive generators first when running in parallel.
    int cost = 1;
};

class Registry
{
public:
    static Registry& Instance();

    // Adds a generator; a duplicate name or an output claimed twice is reported by Check.
    void Add(Generator generator);
    const std::vector<Generator>& All() const { return generators; }
    const Generator* Find(std::string_view name) const;
    // Problems with the table itself: duplicate names, outputs claimed by two generators.
    std::vector<std::string> Check() const;

private:
    std::vector<Generator> generators;
};

// Static registration: `static assetgen::Registrar reg{{"title", {"images/title.png"}, {...}, &Run}};`
struct Registrar
{
    explicit Registrar(Generator generator) { Registry::Instance().Add(std::move(generator)); }
};

// Result of running generators.
struct RunReport
{
    bool ok = true;
    std::vector<std::string> messages; // one line per failure
    int generatorsRun = 0;
    int filesWritten = 0;
};

// Runs the named generators (all when names is empty) with up to jobs threads.
RunReport RunGenerators(const std::filesystem::path& contentDir, const std::filesystem::path& outDir,
                        const std::vector<std::string>& names, int jobs, bool verbose);

} // namespace assetgen
