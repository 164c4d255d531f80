/*
 * Renders review sheets of the game's PNG pictures and a specimen sheet of its bitmap fonts.
 * WriteContactSheets walks the game folder and groups pictures by their folder. It lays each group
 * out row by row on fixed-size pages and writes every page as a PNG. It then ends by calling
 * WriteFontSamples, so a true result means both kinds of sheet were written. The pen position, row
 * height and used height are shared between the placing loop and the flush lambda that closes a
 * page.
 */
#include "tools/assetgen/core/ContactSheet.h"

#include "tools/assetgen/core/FontPreview.h"
#include "tools/assetgen/core/ImageTable.h"
#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Typeface.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace assetgen
{

// Declared here so WriteContactSheets can end by calling it.
bool WriteFontSamples(const std::string& gameDir, const std::string& outDir, std::string& error);

namespace
{

// Pages are this wide. Pictures are enlarged only while they stay within the two cell limits
// below, and a page is this tall before flush crops it.
constexpr int kSheetWidth = 1280;
constexpr int kMaxCellW = 400;
constexpr int kMaxCellH = 260;
constexpr int kLabelH = 16;
constexpr int kPageHeight = 2400;

// Paints an 8-pixel checkerboard of two greys over the rectangle, clipped to the raster, so
// transparent pixels of the picture drawn on top stay visible.
void Checker(Raster& r, int x, int y, int w, int h)
{
    for (int j = 0; j < h; ++j)
    {
        for (int i = 0; i < w; ++i)
        {
            const bool dark = (((i / 8) + (j / 8)) & 1) != 0;
            if (r.Inside(x + i, y + j))
            {
                r.Set(x + i, y + j, dark ? Rgba{0.35f, 0.35f, 0.38f, 1} : Rgba{0.5f, 0.5f, 0.53f, 1});
            }
        }
    }
}

// Compares each table row's "images/<name>.png" with a path relative to the game folder, written
// with forward slashes. It returns null when no row matches, and then no cel grid is drawn.
const ImageRow* FindRow(const std::string& relative)
{
    for (const ImageRow& row : kImageTable)
    {
        if ("images/" + std::string(row.name) + ".png" == relative)
        {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

bool WriteContactSheets(const std::string& gameDir, const std::string& outDir, std::string& error)
{
    namespace fs = std::filesystem;
    // Keyed by the folder relative to gameDir, so each folder becomes its own sheet or set of
    // pages.
    std::map<std::string, std::vector<fs::path>> groups;
    std::error_code ec;
    // A directory error stops the walk and leaves ec set, which the check below turns into a
    // failure.
    for (auto it = fs::recursive_directory_iterator(gameDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    {
        if (it->is_regular_file() && it->path().extension() == ".png")
        {
            const std::string group = fs::relative(it->path().parent_path(), gameDir).string();
            groups[group].push_back(it->path());
        }
    }
    if (ec)
    {
        error = "cannot read " + gameDir + ": " + ec.message();
        return false;
    }
    fs::create_directories(outDir, ec);
    Typeface label;
    if (!label.Open(faces::kDejaVuSans, 11, &error))
    {
        return false;
    }
    for (auto& [group, files] : groups)
    {
        // Sorting makes the placement independent of the order in which the directory is listed.
        std::sort(files.begin(), files.end());
        std::vector<Raster> pages;
        Raster page(kSheetWidth, kPageHeight);
        Fill(page, {0.12f, 0.12f, 0.14f, 1});
        int x = 8;
        int y = 8;
        int rowH = 0;
        int used = 0;
        // Closes the current page. It keeps only the used height plus an 8-pixel margin, clears
        // the page and resets the pen for the next page.
        auto flush = [&]()
        {
            pages.push_back(Crop(page, 0, 0, kSheetWidth, std::min(kPageHeight, used + 8)));
            Fill(page, {0.12f, 0.12f, 0.14f, 1});
            x = 8;
            y = 8;
            rowH = 0;
            used = 0;
        };
        for (const fs::path& file : files)
        {
            Raster img;
            if (!ReadPngFile(file.string(), img))
            {
                // Files that do not decode are skipped without an error.
                continue;
            }
            const std::string relative = fs::relative(file, gameDir).generic_string();
            // Small pictures are enlarged by a whole factor, large ones reduced to fit.
            double scale = 1.0;
            // For example, 64x48 fits three times (192x144 within 400x260), while 150x100 does not
            // (450 > 400) but fits twice as 300x200.
            if (img.Width() * 3 <= kMaxCellW && img.Height() * 3 <= kMaxCellH)
            {
                scale = 3;
            }
            else if (img.Width() * 2 <= kMaxCellW && img.Height() * 2 <= kMaxCellH)
            {
                scale = 2;
            }
            else
            {
                // Never enlarges. It shrinks to the page width less margins and to half the page
                // height, which keeps any picture short enough for one page. For example, 1600x900
                // gives min(1, 1264/1600, 1200/900) = 0.79, about 1264x711.
                scale = std::min({1.0, static_cast<double>(kSheetWidth - 16) / img.Width(),
                                  static_cast<double>(kPageHeight / 2) / img.Height()});
            }
            const int w = std::max(1, static_cast<int>(img.Width() * scale));
            const int h = std::max(1, static_cast<int>(img.Height() * scale));
            Raster shown(w, h);
            // Nearest-neighbour sampling: each output pixel reads the source pixel at i/scale. The
            // index is clamped to the last column and row in case rounding runs past the edge.
            for (int j = 0; j < h; ++j)
            {
                for (int i = 0; i < w; ++i)
                {
                    shown.At(i, j) = img.At(std::min(img.Width() - 1, static_cast<int>(i / scale)),
                                            std::min(img.Height() - 1, static_cast<int>(j / scale)));
                }
            }
            const std::string caption =
                relative + "  " + std::to_string(img.Width()) + "x" + std::to_string(img.Height());
            // The cell is as wide as the picture or its caption plus 4, whichever is wider, so a
            // caption cannot run into the next cell.
            const int cellW = std::max(w, label.Measure(caption) + 4);
            // Wraps to a new row when the cell would pass the right margin. The next row starts 10
            // pixels below the tallest cell of the current one.
            if (x + cellW > kSheetWidth - 8)
            {
                x = 8;
                y += rowH + 10;
                rowH = 0;
            }
            // Starts a new page when the caption and picture would pass the bottom margin. The
            // current picture then goes to the top left of the fresh page.
            if (y + h + kLabelH > kPageHeight - 8)
            {
                flush();
            }
            label.Draw(page, caption, x, y + 11, {1, 1, 0.8f, 1});
            Checker(page, x, y + kLabelH, w, h);
            DrawOver(page, shown, x, y + kLabelH);
            // Red lines split the picture into the row's columns and rows. With 4 columns and w =
            // 192 they fall at x + 48, 96 and 144.
            if (const ImageRow* row = FindRow(relative))
            {
                for (int c = 1; c < row->columns; ++c)
                {
                    FillRect(page, x + c * w / row->columns, y + kLabelH, 1, h, {1, 0.2f, 0.2f, 0.8f});
                }
                for (int r = 1; r < row->rows; ++r)
                {
                    FillRect(page, x, y + kLabelH + r * h / row->rows, w, 1, {1, 0.2f, 0.2f, 0.8f});
                }
            }
            x += cellW + 10;
            rowH = std::max(rowH, h + kLabelH);
            // Tracks the lowest drawn pixel, which flush uses to crop the page.
            used = std::max(used, y + rowH);
        }
        // If every file in a group failed to decode, used stays 0 and no sheet is written for that
        // group.
        if (used > 0)
        {
            flush();
        }
        // Nested folders become flat file names, e.g. images/units gives images_units. A page
        // number is added only when the group needs more than one page.
        std::string base = group;
        std::replace(base.begin(), base.end(), '/', '_');
        for (size_t p = 0; p < pages.size(); ++p)
        {
            const std::vector<uint8_t> bytes = EncodePng(pages[p]);
            const fs::path out =
                fs::path(outDir) / (base + (pages.size() > 1 ? "_" + std::to_string(p + 1) : "") + ".png");
            std::ofstream o(out, std::ios::binary);
            o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!o)
            {
                error = "cannot write " + out.string();
                return false;
            }
        }
    }
    return WriteFontSamples(gameDir, outDir, error);
}

bool WriteFontSamples(const std::string& gameDir, const std::string& outDir, std::string& error)
{
    // Each name is loaded from gameDir/Fonts. Any font that fails to load aborts the whole sheet
    // with that font's message.
    const char* const names[] = {"RubberStampLET42", "RubberStampLET20", "Normal",     "StationFont",
                                 "Outline",          "Computer",         "Keypunch16", "Outlined"};
    const std::string fontsDir = gameDir + "/Fonts";
    // One 120-pixel band per font, plus margins.
    Raster sheet(1280, 8 * 120 + 20);
    Fill(sheet, {0.1f, 0.11f, 0.12f, 1});
    // The right half is a busy, bright backdrop to check readability.
    Noise noise(7);
    for (int y = 0; y < sheet.Height(); ++y)
    {
        for (int x = 640; x < 1280; ++x)
        {
            const float n = noise.Fractal(x / 23.0f, y / 23.0f, 4);
            sheet.Set(x, y, {0.35f + 0.6f * n, 0.4f + 0.4f * n, 0.2f + 0.3f * n, 1});
        }
    }
    Typeface label;
    if (!label.Open(faces::kDejaVuSans, 11, &error))
    {
        return false;
    }
    int y = 10;
    for (const char* name : names)
    {
        PreviewFont font;
        std::string fontError;
        if (!font.Load(fontsDir, name, fontError))
        {
            error = std::string(name) + ": " + fontError;
            return false;
        }
        label.Draw(sheet,
                   std::string(name) + "  ascent " + std::to_string(font.Ascent()) + "  height " +
                       std::to_string(font.Height()),
                   8, y + 10, {1, 1, 0.6f, 1});
        // The baseline sits the font's ascent below the caption, so the first sample line starts
        // just under it. Both halves get the same two lines so the plain and busy backgrounds can
        // be compared.
        const int base = y + 14 + font.Ascent();
        for (int half = 0; half < 2; ++half)
        {
            const int x0 = 8 + half * 640;
            font.Draw(sheet, "MISSION 7  AV WA To 1234567890", x0, base, {1, 1, 1, 1});
            font.Draw(sheet, "The quick brown fox jumps, 99% (ok)!", x0, base + font.Height() + 2,
                      {1.0f, 0.88f, 0.25f, 1});
        }
        y += 120;
    }
    const std::vector<uint8_t> bytes = EncodePng(sheet);
    std::ofstream o(outDir + "/font_samples.png", std::ios::binary);
    o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed write returns false without setting error.
    return static_cast<bool>(o);
}

} // namespace assetgen
