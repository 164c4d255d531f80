// Feeds arbitrary bytes to the movie storyboard reader. A storyboard that is accepted must be
// complete (a positive length, every layer with ascending keys) and evaluate to finite values
// within their ranges at any time; a refused one must say why and keep nothing.

// The reader lives in the game's screens library; it is compiled in here so that the target
// needs only the framework.
#include "game/screens/Storyboard.cpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IronBarrage::Storyboard board;
    const bool ok = board.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!ok)
    {
        if (board.GetError().empty() || !board.GetLayers().empty() || !board.GetCues().empty())
            std::abort();
        return 0;
    }
    if (!(board.GetLength() > 0.0) || board.GetLength() > IronBarrage::Storyboard::kMaxLength)
        std::abort();
    const double times[] = {-1.0, 0.0, 0.005, board.GetLength() / 3, board.GetLength(), 1e9, NAN};
    for (size_t i = 0; i < board.GetLayers().size(); ++i)
    {
        const auto& keys = board.GetLayers()[i].keys;
        if (keys.empty())
            std::abort();
        for (size_t k = 1; k < keys.size(); ++k)
            if (keys[k].time < keys[k - 1].time)
                std::abort();
        for (double t : times)
        {
            const IronBarrage::StoryState s = board.Evaluate(i, t);
            if (!s.visible)
                continue;
            if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.rotation) || s.alpha < 0.0 ||
                s.alpha > 255.0 || s.scale < 0.0 || s.scale > IronBarrage::Storyboard::kMaxScale)
                std::abort();
        }
    }
    for (const auto& cue : board.GetCues())
        if (cue.time < 0.0 || cue.time > board.GetLength())
            std::abort();
    return 0;
}
