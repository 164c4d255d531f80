/*
 * Reduces an 8-bit RGBA picture to a small palette by median cut. Visible pixels are packed into
 * words, sorted, and counted into distinct colours. If there are more colours than the budget
 * allows, boxes of colours are split again and again at the count-weighted median of their widest
 * channel, and each box's rounded mean becomes a palette entry. Each distinct colour is then
 * matched once to its nearest entry. Pixels are rewritten by binary search in the count table,
 * which must be sorted by word again after splitting. Transparent pixels never enter the palette
 * and come out as zero bytes.
 */
#include "tools/assetgen/core/Quantize.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace assetgen
{

namespace
{

// A visible colour as r, g, b, a in the bytes of one word (r highest), and how many pixels
// have it.
struct Colour
{
    uint32_t word;
    uint32_t count;
};

// The RGBA bytes at p as one word, r highest.
uint32_t WordAt(const uint8_t* p)
{
    // With r in the top byte, sorting words orders colours by r, then g, then b, then a.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Channel 0 is r and channel 3 is alpha, in the same order as kWeight.
int Channel(uint32_t word, int channel)
{
    return int((word >> (24 - 8 * channel)) & 255u);
}

// Alpha errors show as ragged or ghostly edges, so they weigh more than colour errors.
constexpr std::array<double, 4> kWeight{1.0, 1.0, 1.0, 2.0};

struct Box
{
    size_t begin;
    size_t end;
    double spread; // count-weighted squared deviation, all channels
    int axis;      // the channel that spreads most
};

// Each channel's spread is sum(n*v*v) - (sum(n*v))^2/total, the count-weighted sum of squared
// deviations, scaled by kWeight. Example: one pixel each at red 0 and red 10 gives 100 - 100/2 =
// 50. On a tie the lower channel is picked, because the comparison is strict.
Box Measure(const std::vector<Colour>& colours, size_t begin, size_t end)
{
    std::array<double, 4> sum{}, squares{};
    double total = 0.0;
    for (size_t i = begin; i < end; ++i)
    {
        const double n = colours[i].count;
        total += n;
        for (int c = 0; c < 4; ++c)
        {
            const double v = Channel(colours[i].word, c);
            sum[size_t(c)] += n * v;
            squares[size_t(c)] += n * v * v;
        }
    }
    Box box{begin, end, 0.0, 0};
    double widest = -1.0;
    for (int c = 0; c < 4; ++c)
    {
        const double deviation =
            kWeight[size_t(c)] * (squares[size_t(c)] - sum[size_t(c)] * sum[size_t(c)] / total);
        box.spread += deviation;
        if (deviation > widest)
        {
            widest = deviation;
            box.axis = c;
        }
    }
    return box;
}

uint32_t Mean(const std::vector<Colour>& colours, const Box& box)
{
    std::array<double, 4> sum{};
    double total = 0.0;
    for (size_t i = box.begin; i < box.end; ++i)
    {
        total += colours[i].count;
        for (int c = 0; c < 4; ++c)
            sum[size_t(c)] += double(colours[i].count) * Channel(colours[i].word, c);
    }
    uint32_t word = 0;
    for (int c = 0; c < 4; ++c)
        word |= uint32_t(std::clamp(int(sum[size_t(c)] / total + 0.5), c == 3 ? 1 : 0, 255)) << (24 - 8 * c);
    return word;
}

// Weighted squared distance, in which alpha differences count double.
double Distance(uint32_t a, uint32_t b)
{
    double d = 0.0;
    for (int c = 0; c < 4; ++c)
    {
        const double delta = Channel(a, c) - Channel(b, c);
        d += kWeight[size_t(c)] * delta * delta;
    }
    return d;
}

} // namespace

std::vector<uint8_t> QuantizeRgba8(const std::vector<uint8_t>& rgba, int maxColours)
{
    const size_t pixels = rgba.size() / 4;
    std::vector<uint8_t> out(rgba.size(), 0);
    std::vector<uint32_t> words;
    words.reserve(pixels);
    for (size_t i = 0; i < pixels; ++i)
    {
        if (rgba[i * 4 + 3] != 0)
            words.push_back(WordAt(&rgba[i * 4]));
    }
    // Transparent pixels were left out of words, so a shorter list means that some exist.
    const bool anyTransparent = words.size() < pixels;
    std::sort(words.begin(), words.end());
    std::vector<Colour> colours;
    for (uint32_t word : words)
    {
        if (colours.empty() || colours.back().word != word)
            colours.push_back({word, 0});
        ++colours.back().count;
    }
    // One palette slot is kept for transparent black when any pixel is transparent, so 256 with
    // transparency leaves 255 visible entries. The budget never drops below 1.
    const size_t budget = size_t(std::max(1, maxColours - (anyTransparent ? 1 : 0)));

    // The palette: the visible colours themselves when they fit, else the means of the boxes.
    std::vector<uint32_t> palette;
    if (colours.size() <= budget)
    {
        for (const Colour& c : colours)
            palette.push_back(c.word);
    }
    else
    {
        std::vector<Box> boxes{Measure(colours, 0, colours.size())};
        while (boxes.size() < budget)
        {
            // Picks the box with the largest spread among those holding at least two colours. On
            // equal spread the earlier box wins.
            auto widest = boxes.end();
            for (auto it = boxes.begin(); it != boxes.end(); ++it)
                if (it->end - it->begin >= 2 && (widest == boxes.end() || it->spread > widest->spread))
                    widest = it;
            if (widest == boxes.end())
                break;
            const Box box = *widest;
            const int axis = box.axis;
            // Breaking ties by the full word keeps the sort, and so the split, deterministic.
            std::sort(colours.begin() + std::ptrdiff_t(box.begin), colours.begin() + std::ptrdiff_t(box.end),
                      [axis](const Colour& a, const Colour& b)
                      {
                          const int ca = Channel(a.word, axis), cb = Channel(b.word, axis);
                          return ca != cb ? ca < cb : a.word < b.word;
                      });
            double total = 0.0;
            for (size_t i = box.begin; i < box.end; ++i)
                total += colours[i].count;
            // The split starts after the first colour and stops before the last, so both halves
            // are non-empty. Example: counts 5,1,1,1 (total 8) stop at once because 5 ≥ 4, giving
            // [5] and [1,1,1].
            size_t split = box.begin + 1;
            double below = colours[box.begin].count;
            while (split < box.end - 1 && below < total / 2.0)
                below += colours[split++].count;
            *widest = Measure(colours, box.begin, split);
            // The first half replaces the split box in place and the second half is appended, so
            // each pass adds one box.
            boxes.push_back(Measure(colours, split, box.end));
        }
        for (const Box& box : boxes)
            palette.push_back(Mean(colours, box));
        // Splitting reordered colours inside boxes. The lookup below needs them sorted by word
        // again, and nearest is filled in this order.
        std::sort(colours.begin(), colours.end(),
                  [](const Colour& a, const Colour& b) { return a.word < b.word; });
    }

    // Each visible colour's nearest entry, then every pixel through that table.
    std::vector<uint32_t> nearest(colours.size());
    // When the colours fit, each one finds itself at distance 0, so the picture comes back
    // unchanged. Strict < keeps the first entry on a tie.
    for (size_t i = 0; i < colours.size(); ++i)
    {
        double best = std::numeric_limits<double>::max();
        for (uint32_t entry : palette)
        {
            const double d = Distance(colours[i].word, entry);
            if (d < best)
            {
                best = d;
                nearest[i] = entry;
            }
        }
    }
    for (size_t i = 0; i < pixels; ++i)
    {
        if (rgba[i * 4 + 3] == 0)
            continue;
        const uint32_t word = WordAt(&rgba[i * 4]);
        // Every visible word was counted into colours, so lower_bound lands on its exact entry.
        const auto at = std::lower_bound(colours.begin(), colours.end(), word,
                                         [](const Colour& c, uint32_t w) { return c.word < w; });
        const uint32_t mapped = nearest[size_t(at - colours.begin())];
        for (int c = 0; c < 4; ++c)
            out[i * 4 + size_t(c)] = uint8_t(Channel(mapped, c));
    }
    return out;
}

} // namespace assetgen
