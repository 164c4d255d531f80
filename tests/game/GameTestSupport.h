#pragma once

// Helpers for the game tests: temporary folders, little files written byte by byte, and a game
// application on the headless platform.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace GameTest
{

// A fresh temporary folder, removed at the end of the test. Path() ends in '/'.
class TempFolder
{
public:
    TempFolder()
    {
        char pattern[] = "/tmp/vexo_game_test_XXXXXX";
        const char* made = mkdtemp(pattern);
        path = made ? std::string(made) + "/" : std::string("/tmp/");
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + name; }

private:
    std::string path;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

inline bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

} // namespace GameTest
