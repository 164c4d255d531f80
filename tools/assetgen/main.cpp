// assetgen: writes the runnable game folder from the sources under content/.
//
//   assetgen --content <dir> --out <dir> [--jobs N] [--quiet] [--list] [generator...]
//   assetgen --contact-sheets <game dir> <output dir>
//   assetgen --mockups <game dir> <output dir>       (screens drawn from the generated art)
//   assetgen --movie-frames <game dir> <movie> <out.png>   (one frame per second)
//   assetgen --icons <content dir> <output dir>      (the desktop icon: SVG and PNG sizes)
//
// Without generator names every registered generator runs.

#include "tools/assetgen/core/ContactSheet.h"
#include "tools/assetgen/core/Faces.h"
#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/movies/Storyboard.h"
#include "tools/assetgen/ui/Icon.h"
#include "tools/assetgen/ui/Mockups.h"

#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

// A strip of frames, one per second, of "<game dir>/images/<name>.xml".
int MovieFrames(const std::string& gameDir, const std::string& name, const std::string& outFile)
{
    std::ifstream in(gameDir + "/images/" + name + ".xml");
    std::stringstream text;
    text << in.rdbuf();
    assetgen::Storyboard board;
    std::string error;
    if (!board.Parse(text.str(), error))
    {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    const int count = static_cast<int>(std::ceil(board.length)) + 1;
    const int columns = 4;
    const int rows = (count + columns - 1) / columns;
    assetgen::Raster sheet(columns * 320, rows * 240);
    for (int k = 0; k < count; ++k)
    {
        assetgen::Raster frame;
        if (!assetgen::RenderStoryFrame(board, gameDir, std::min<double>(k, board.length), frame, error))
        {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
        assetgen::DrawOver(sheet, assetgen::Resize(frame, 320, 240), (k % columns) * 320,
                           (k / columns) * 240);
    }
    const std::vector<uint8_t> bytes = assetgen::EncodePng(sheet);
    std::ofstream out(outFile, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}

int Usage()
{
    std::fprintf(
        stderr, "usage: assetgen --content <dir> --out <dir> [--jobs N] [--quiet] [--list] [generator...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string content;
    std::string out;
    int jobs = static_cast<int>(std::thread::hardware_concurrency());
    bool quiet = false;
    bool list = false;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc)
        {
            content = argv[++i];
        }
        else if (arg == "--out" && i + 1 < argc)
        {
            out = argv[++i];
        }
        else if (arg == "--jobs" && i + 1 < argc)
        {
            jobs = std::atoi(argv[++i]);
        }
        else if (arg == "--contact-sheets" && i + 2 < argc)
        {
            std::string error;
            if (!assetgen::WriteContactSheets(argv[i + 1], argv[i + 2], error))
            {
                std::fprintf(stderr, "assetgen: %s\n", error.c_str());
                return 1;
            }
            return 0;
        }
        else if (arg == "--mockups" && i + 2 < argc)
        {
            std::string error;
            assetgen::WriteMockups(argv[i + 1], argv[i + 2], error);
            if (!error.empty())
            {
                std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            }
            return 0;
        }
        else if (arg == "--icons" && i + 2 < argc)
        {
            std::string error;
            if (!assetgen::WriteIcons(argv[i + 1], argv[i + 2], error))
            {
                std::fprintf(stderr, "assetgen: %s\n", error.c_str());
                return 1;
            }
            return 0;
        }
        else if (arg == "--movie-frames" && i + 3 < argc)
        {
            return MovieFrames(argv[i + 1], argv[i + 2], argv[i + 3]);
        }
        else if (arg == "--quiet")
        {
            quiet = true;
        }
        else if (arg == "--list")
        {
            list = true;
        }
        else if (!arg.empty() && arg[0] == '-')
        {
            return Usage();
        }
        else
        {
            names.push_back(arg);
        }
    }

    if (list)
    {
        for (const assetgen::Generator& g : assetgen::Registry::Instance().All())
        {
            std::printf("%s\n", g.name.c_str());
            for (const std::string& o : g.outputs)
            {
                std::printf("    out %s\n", o.c_str());
            }
            for (const std::string& s : g.sources)
            {
                std::printf("    src %s\n", s.c_str());
            }
        }
        return 0;
    }
    if (content.empty() || out.empty())
    {
        return Usage();
    }

    // Font configuration is loaded once here rather than lazily from several threads. Every
    // face is looked up before anything is written: a missing font package stops the run with
    // its name instead of leaving pictures drawn without their lettering.
    FcInit();
    std::string faceError;
    if (!assetgen::CheckAllFaces(faceError))
    {
        std::istringstream lines(faceError);
        for (std::string line; std::getline(lines, line);)
        {
            std::fprintf(stderr, "assetgen: %s\n", line.c_str());
        }
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const assetgen::RunReport report =
        assetgen::RunGenerators(content, out, names, jobs < 1 ? 1 : jobs, !quiet);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::string& m : report.messages)
    {
        std::fprintf(stderr, "assetgen: %s\n", m.c_str());
    }
    if (!quiet || !report.ok)
    {
        std::printf("assetgen: %d generators, %d files, %.1f s%s\n", report.generatorsRun,
                    report.filesWritten, seconds, report.ok ? "" : " (FAILED)");
    }
    return report.ok ? 0 : 1;
}
