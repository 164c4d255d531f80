/*
 * Holds the generator table and the build driver. Generators register into a single Registry.
 * RunGenerators checks the table, picks the requested generators, sorts them by cost, and hands
 * them to a pool of threads through an atomic counter. Each run gets its own Context, whose Write
 * keeps paths inside the game folders, skips files whose bytes are unchanged, and replaces the
 * others through a temporary file and a rename. After each run the driver checks that every
 * single-file declared output was written, then merges the context's errors into the shared report
 * under a mutex.
 */
#include "tools/assetgen/core/Registry.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

namespace assetgen
{

namespace
{

// The first path component must match one of the listed folder names exactly, case included, and
// be followed by '/'. "images/title.png" passes, while "images" and "imagesX/a.png" fail. Paths
// under "images/Anims" pass through the "images" entry.
bool StartsWithFolder(std::string_view relative)
{
    for (std::string_view dir : {dirs::kImages, dirs::kSounds, dirs::kMusic, dirs::kFonts, dirs::kData})
    {
        if (relative.size() > dir.size() && relative.substr(0, dir.size()) == dir &&
            relative[dir.size()] == '/')
        {
            return true;
        }
    }
    return false;
}

// Serialises directory creation between contexts writing on different threads.
std::mutex gDirMutex;

// The size is compared first, so a differing file is usually rejected without being read. A
// missing file counts as different.
bool SameContent(const std::filesystem::path& path, std::span<const unsigned char> bytes)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) != bytes.size())
    {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::equal(old.begin(), old.end(), bytes.begin(), bytes.end());
}

} // namespace

Context::Context(std::filesystem::path contentDir_, std::filesystem::path outDir_, std::string generatorName)
    : contentDir(std::move(contentDir_)), outDir(std::move(outDir_)), name(std::move(generatorName))
{
}

bool Context::ReadSource(std::string_view relative, std::string& out)
{
    std::ifstream in(Source(relative), std::ios::binary);
    if (!in)
    {
        return Fail("cannot read content/" + std::string(relative));
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

bool Context::Write(std::string_view relative, std::span<const unsigned char> bytes)
{
    // Any ".." substring is refused, even inside a file name, so a path cannot climb out of the
    // output folder.
    if (!StartsWithFolder(relative) || relative.find("..") != std::string_view::npos)
    {
        return Fail("refusing to write outside the game folders: " + std::string(relative));
    }
    const std::filesystem::path target = outDir / relative;
    // The path is recorded before the comparison, so an unchanged output still counts as written
    // for the declared-output check in RunGenerators.
    written.emplace_back(relative);
    if (SameContent(target, bytes))
    {
        return true;
    }
    std::error_code ec;
    {
        std::lock_guard lock(gDirMutex);
        std::filesystem::create_directories(target.parent_path(), ec);
    }
    if (ec)
    {
        return Fail("cannot create " + target.parent_path().string() + ": " + ec.message());
    }
    // Writing to a temporary file beside the target and renaming it means the target never holds a
    // half-written file.
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
        {
            return Fail("cannot write " + temp.string());
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec)
    {
        return Fail("cannot rename " + temp.string() + ": " + ec.message());
    }
    return true;
}

bool Context::WriteText(std::string_view relative, std::string_view text)
{
    return Write(relative, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

bool Context::Fail(std::string message)
{
    errors.push_back(std::move(message));
    return false;
}

Registry& Registry::Instance()
{
    // A function-local static is built on first use, so Registrar objects in other translation
    // units can add to it during static initialisation in any order.
    static Registry registry;
    return registry;
}

void Registry::Add(Generator generator)
{
    generators.push_back(std::move(generator));
}

const Generator* Registry::Find(std::string_view name) const
{
    // Linear search. With duplicate names the first registered wins, and Check reports the
    // duplicate.
    for (const Generator& g : generators)
    {
        if (g.name == name)
        {
            return &g;
        }
    }
    return nullptr;
}

std::vector<std::string> Registry::Check() const
{
    std::vector<std::string> problems;
    std::map<std::string, std::string> names;
    std::map<std::string, std::string> outputs;
    for (const Generator& g : generators)
    {
        if (!names.emplace(g.name, g.name).second)
        {
            problems.push_back("generator name used twice: " + g.name);
        }
        if (!g.run)
        {
            problems.push_back("generator without a function: " + g.name);
        }
        for (const std::string& out : g.outputs)
        {
            // The map keeps the first claimant, so the message names both it and the later
            // generator. Wildcard entries are compared as plain strings.
            auto [it, inserted] = outputs.emplace(out, g.name);
            if (!inserted)
            {
                problems.push_back("output " + out + " claimed by " + it->second + " and " + g.name);
            }
        }
    }
    return problems;
}

RunReport RunGenerators(const std::filesystem::path& contentDir, const std::filesystem::path& outDir,
                        const std::vector<std::string>& names, int jobs, bool verbose)
{
    RunReport report;
    const Registry& registry = Registry::Instance();
    for (const std::string& problem : registry.Check())
    {
        report.messages.push_back(problem);
        report.ok = false;
    }
    // A broken table stops the run before any generator executes.
    if (!report.ok)
    {
        return report;
    }

    std::vector<const Generator*> todo;
    if (names.empty())
    {
        for (const Generator& g : registry.All())
        {
            todo.push_back(&g);
        }
    }
    else
    {
        for (const std::string& name : names)
        {
            const Generator* g = registry.Find(name);
            if (g == nullptr)
            {
                report.messages.push_back("unknown generator: " + name);
                report.ok = false;
                // One unknown name stops the whole run, even when the other names are valid.
                return report;
            }
            todo.push_back(g);
        }
    }
    // Expensive ones first so that the threads finish together.
    std::stable_sort(todo.begin(), todo.end(),
                     [](const Generator* a, const Generator* b) { return a->cost > b->cost; });

    std::mutex reportMutex;
    std::atomic<size_t> next{0};
    auto worker = [&]()
    {
        for (;;)
        {
            // Each fetch_add hands out a distinct index, so every generator runs exactly once and
            // a free thread takes the next one.
            const size_t index = next.fetch_add(1);
            if (index >= todo.size())
            {
                return;
            }
            const Generator& g = *todo[index];
            // A fresh context per run keeps the errors and written lists apart between threads.
            // Only the report below is shared.
            Context ctx(contentDir, outDir, g.name);
            const auto start = std::chrono::steady_clock::now();
            bool ok = g.run(ctx);
            // Every output that names a single file must have been written.
            for (const std::string& out : g.outputs)
            {
                // Family outputs ending in '*' cannot be checked by name.
                if (!out.empty() && out.back() == '*')
                {
                    continue;
                }
                if (std::find(ctx.Written().begin(), ctx.Written().end(), out) == ctx.Written().end())
                {
                    ok = ctx.Fail("declared output not written: " + out);
                }
            }
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // The lock covers every report update and the verbose print, so lines from different
            // threads do not interleave.
            std::lock_guard lock(reportMutex);
            report.generatorsRun++;
            report.filesWritten += static_cast<int>(ctx.Written().size());
            if (!ok || !ctx.Errors().empty())
            {
                report.ok = false;
                for (const std::string& e : ctx.Errors())
                {
                    report.messages.push_back(g.name + ": " + e);
                }
                // A generator that returned false without recording an error still gets a line in
                // the report.
                if (ctx.Errors().empty())
                {
                    report.messages.push_back(g.name + ": failed");
                }
            }
            if (verbose)
            {
                std::printf("  %-28s %4zu files %8.0f ms\n", g.name.c_str(), ctx.Written().size(), ms);
            }
        }
    };
    // The calling thread is itself a worker, so the pool starts one thread fewer than the count.
    // Example: jobs 4 with 10 generators starts 3 threads, while jobs 0 or a single generator runs
    // everything on the calling thread.
    const int threads = std::max(1, std::min<int>(jobs, static_cast<int>(todo.size())));
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i)
    {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool)
    {
        t.join();
    }
    return report;
}

} // namespace assetgen
