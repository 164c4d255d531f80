// The drawing context: translation, clipping and what it forwards to the destination image.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/text/Font.h"
#include "graphics/GraphicsTestUtil.h"

namespace Vexo
{
namespace
{

using Test::Argb;
using Test::MakeImage;

// A destination that records the operations it receives.
class RecordingImage : public Image
{
public:
    // One record per call the destination receives. Each override fills only the fields that
    // matter for its operation and leaves the rest default-constructed, so a test must read the
    // field that the recorded operation actually sets.
    struct Call
    {
        std::string op;
        Rect rect; // fill rectangle, or source rectangle of a blit
        Point at;  // destination of a blit
        Color color;
        // DrawLine stores x1, y1, x2, y2 here. StretchBlit reuses the first two slots for the clip
        // origin, and BlitSubpixel uses them for its float destination x and y.
        double line[4] = {0, 0, 0, 0};
        // Holds the point count for PolyFillAccelerated and the span count for FillSpans. For
        // StretchBlit it holds 1 or 0 for the fast flag.
        int count = 0; // spans / points
    };

    // Sets the width and height inherited from Image. A Graphics built on this object starts with
    // its clip at (0, 0, w, h), as the first test expects.
    RecordingImage(int w, int h)
    {
        width = w;
        height = h;
    }

    // The return value decides the polygon path. With false, Graphics goes on to emit spans, so
    // two calls are recorded. With true, the accelerated fill ends the call.
    bool PolyFillAccelerated(const Point*, int count, const Rect&, const Color& c, DrawMode, int, int,
                             bool) override
    {
        calls.push_back({"PolyFillAccelerated", {}, {}, c, {}, count});
        return acceptPolygons;
    }
    void FillRect(const Rect& r, const Color& c, DrawMode) override
    {
        calls.push_back({"FillRect", r, {}, c});
    }
    // When outlineThroughBase is set, the base outline runs too. Its FillRect calls come back
    // through this object's override, so they are recorded after the DrawRect entry.
    void DrawRect(const Rect& r, const Color& c, DrawMode m) override
    {
        calls.push_back({"DrawRect", r, {}, c});
        if (outlineThroughBase)
            Image::DrawRect(r, c, m);
    }
    void DrawLine(double x1, double y1, double x2, double y2, const Color& c, DrawMode) override
    {
        calls.push_back({"DrawLine", {}, {}, c, {x1, y1, x2, y2}});
    }
    void FillSpans(const Span* spans, int count, const Color& c, DrawMode) override
    {
        Call call{"FillSpans", {}, {}, c, {}, count};
        calls.push_back(call);
        // The spans are copied so the test can inspect them after the call has returned.
        lastSpans.assign(spans, spans + count);
    }
    void Blit(Image*, int x, int y, const Rect& s, const Color& c, DrawMode) override
    {
        calls.push_back({"Blit", s, Point(x, y), c});
    }
    void BlitFlipped(Image*, int x, int y, const Rect& s, const Color& c, DrawMode) override
    {
        calls.push_back({"BlitFlipped", s, Point(x, y), c});
    }
    void StretchBlit(Image*, const Rect& d, const Rect& s, const Rect& clip, const Color& c, DrawMode,
                     bool fast) override
    {
        // Records the destination origin in `at`, the clip origin in line[0] and line[1], and the
        // fast flag in count.
        calls.push_back(
            {"StretchBlit", s, Point(d.x, d.y), c, {double(clip.x), double(clip.y)}, fast ? 1 : 0});
    }
    void BlitSubpixel(Image*, float x, float y, const Rect& s, const Rect&, const Color& c, DrawMode) override
    {
        calls.push_back({"BlitSubpixel", s, {}, c, {x, y}});
    }

    std::vector<Call> calls;
    std::vector<Span> lastSpans;
    // Answer returned by PolyFillAccelerated.
    bool acceptPolygons = false;
    // Makes DrawRect also run Image::DrawRect, so the base class's four-fill outline can be
    // observed.
    bool outlineThroughBase = false;
};

// Checks a context's starting state, and that a context with no destination accepts every call and
// draws nothing.
TEST(Graphics, InitialStateAndNullDestination)
{
    RecordingImage dest(640, 480);
    Graphics g(&dest);
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 640, 480));
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.GetDrawMode(), DrawMode::Normal);
    EXPECT_EQ(g.GetFont(), nullptr);
    EXPECT_FALSE(g.GetTintImages());

    // Without a destination every call is accepted and nothing is drawn.
    Graphics none;
    auto image = MakeImage(4, 4, 0xFFFFFFFF);
    none.FillRect(0, 0, 10, 10);
    none.DrawRect(0, 0, 10, 10);
    none.DrawLine(0, 0, 10, 10);
    const Point tri[3] = {{0, 0}, {5, 0}, {0, 5}};
    none.PolyFill(tri, 3, true);
    none.DrawImage(image.get(), 0, 0);
    none.DrawImageFrame(image.get(), Rect(0, 0, 30, 30));
    none.DrawImageSubpixel(image.get(), 0.5f, 0.5f);
    none.DrawString("text", 0, 0);
    EXPECT_EQ(none.StringWidth("text"), 0);
    // With no destination the clip is the empty rectangle.
    EXPECT_EQ(none.GetClipRect(), Rect(0, 0, 0, 0));
}

TEST(Graphics, ClipRectOnlyShrinksAndFollowsTranslation)
{
    RecordingImage dest(640, 480);
    Graphics g(&dest);
    g.ClipRect(0, 0, 100, 100);
    // Clipping intersects with the current clip, so a larger rectangle cannot grow it back.
    g.ClipRect(0, 0, 10000, 10000);
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 100, 100));
    g.Translate(20, 30);
    // Clip coordinates are translated first: (0, 0, 50, 50) becomes (20, 30, 50, 50), which still
    // fits inside (0, 0, 100, 100).
    g.ClipRect(0, 0, 50, 50);
    EXPECT_EQ(g.GetClipRect(), Rect(20, 30, 50, 50));
    Graphics copy(g);
    // The copy keeps the translation. (-100, -100, 110, 110) becomes (-80, -70, 110, 110), which
    // ends at x 30 and y 40. Intersected with (20, 30, 50, 50) it leaves (20, 30, 10, 10).
    copy.ClipRect(-100, -100, 110, 110);
    EXPECT_EQ(copy.GetClipRect(), Rect(20, 30, 10, 10));
    EXPECT_EQ(g.GetClipRect(), Rect(20, 30, 50, 50)); // the copy leaves the original alone
    EXPECT_EQ(g.CreateCopy()->GetClipRect(), Rect(20, 30, 50, 50));
}

TEST(Graphics, FillRectClipsTranslatesAndSkipsAlphaZero)
{
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.Translate(5, 5);
    g.SetColor(Color(1, 2, 3, 4));
    // Translated to (-5, -5, 20, 20) and cut at 0, this gives (0, 0, 15, 15).
    g.FillRect(-10, -10, 20, 20);
    // Translated to x 205, past the 100-pixel width, so it is dropped.
    g.FillRect(200, 0, 10, 10); // off the clip
    g.SetColor(Color(255, 255, 255, 0));
    // A colour with alpha 0 is skipped entirely, so only the first fill reaches the destination.
    g.FillRect(0, 0, 10, 10);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.calls[0].rect, Rect(0, 0, 15, 15));

    // Alpha 0 leaves even a transparent memory destination untouched.
    auto image = MakeImage(2, 2, 0u);
    Graphics m(image.get());
    m.SetColor(Color(255, 0, 0, 0));
    m.FillRect(0, 0, 2, 2);
    EXPECT_EQ(image->GetPixel(0, 0), 0u);
}

TEST(Graphics, DrawRectOutline)
{
    RecordingImage dest(100, 100);
    dest.outlineThroughBase = true;
    Graphics g(&dest);
    g.SetColor(Color(255, 0, 0, 128));

    // Inside the clip: the destination's outline, which fills the single pixel twice.
    g.DrawRect(10, 10, 0, 0);
    // Five calls: the recorded DrawRect, then the base's top fill (x, y, w+1, 1), bottom fill (x,
    // y+h, w+1, 1), and two side fills of height h-1. With w = h = 0, the top and bottom fills are
    // the same pixel, and the sides get height -1.
    ASSERT_EQ(dest.calls.size(), 5u);
    EXPECT_EQ(dest.calls[0].op, "DrawRect");
    EXPECT_EQ(dest.calls[1].rect, Rect(10, 10, 1, 1));
    EXPECT_EQ(dest.calls[2].rect, Rect(10, 10, 1, 1));
    EXPECT_EQ(dest.calls[3].rect.height, -1);

    // Height 1 through the base: two one-pixel-high fills and two of height 0.
    dest.calls.clear();
    // Calling the base directly skips both Graphics and the recorded DrawRect entry, so only its
    // four fills appear. With h = 1 the side fills have height 0.
    dest.Image::DrawRect(Rect(0, 0, 5, 1), Color(), DrawMode::Normal);
    ASSERT_EQ(dest.calls.size(), 4u);
    EXPECT_EQ(dest.calls[0].rect, Rect(0, 0, 6, 1));
    EXPECT_EQ(dest.calls[1].rect, Rect(0, 1, 6, 1));
    EXPECT_EQ(dest.calls[2].rect, Rect(0, 1, 1, 0));
    EXPECT_EQ(dest.calls[3].rect, Rect(5, 1, 1, 0));

    // Partly outside: four clipped fills from the context instead.
    dest.calls.clear();
    // The context fills the edges itself. The top (90, 90, 21, 1) is clipped to width 10, and the
    // bottom sits at y 95. The left side is (90, 91, 1, 4). The right side at x 110 is wholly
    // outside the clip and yields no call.
    g.DrawRect(90, 90, 20, 5);
    ASSERT_EQ(dest.calls.size(), 3u); // the right edge lies outside the clip
    EXPECT_EQ(dest.calls[0].op, "FillRect");
    EXPECT_EQ(dest.calls[0].rect, Rect(90, 90, 10, 1));
    EXPECT_EQ(dest.calls[1].rect, Rect(90, 95, 10, 1));
    EXPECT_EQ(dest.calls[2].rect, Rect(90, 91, 1, 4));

    // On a memory image the doubly filled corner shows the translucent colour twice.
    auto image = MakeImage(20, 20, 0xFF000000);
    Graphics m(image.get());
    m.SetColor(Color(255, 255, 255, 128));
    m.DrawRect(10, 10, 0, 0);
    // Two blends of half-white over black take red and green from 0 to 191 in this case.
    EXPECT_EQ(image->GetPixel(10, 10), Argb(255, 191, 191, 190)); // blue floors each product
}

TEST(Graphics, DrawLineClipsInDoublePrecision)
{
    struct Case
    {
        int x1, y1, x2, y2;
        bool drawn;
        // Endpoints expected after clipping to the 10 x 10 destination, whose pixels run from 0 to
        // 9. The last three cases lie wholly left of, right of, or above it.
        double expected[4];
    } cases[] = {
        {-10, 5, 20, 5, true, {0, 5, 9, 5}},
        {20, 5, -10, 5, true, {0, 5, 9, 5}}, // ordered by x first
        {-10, -10, 20, 20, true, {0, 0, 9, 9}},
        {3, -5, 3, 50, true, {3, 0, 3, 9}},
        {-5, 0, -1, 9, false, {}},
        {12, 0, 30, 9, false, {}},
        {0, -9, 9, -1, false, {}},
    };
    for (const Case& c : cases)
    {
        RecordingImage dest(10, 10);
        Graphics g(&dest);
        g.DrawLine(c.x1, c.y1, c.x2, c.y2);
        // Each case must produce exactly one DrawLine, or none at all.
        ASSERT_EQ(dest.calls.size(), c.drawn ? 1u : 0u) << c.x1 << "," << c.y1;
        if (!c.drawn)
            continue;
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(dest.calls[0].line[i], c.expected[i]) << c.x1 << "," << c.y1 << " #" << i;
    }
}

TEST(Graphics, PolyFillSpans)
{
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    const Point square[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // The square is passed as convex, so the accelerated fill is tried first and declines. The
    // spans follow: one per row whose centre lies inside, which gives rows 0 to 3, each from x 0
    // with width 4.
    g.PolyFill(square, 4, true);
    ASSERT_EQ(dest.calls.size(), 2u);
    EXPECT_EQ(dest.calls[0].op, "PolyFillAccelerated");
    ASSERT_EQ(dest.lastSpans.size(), 4u);
    for (int y = 0; y < 4; ++y)
    {
        EXPECT_EQ(dest.lastSpans[size_t(y)].y, y);
        EXPECT_EQ(dest.lastSpans[size_t(y)].x, 0);
        EXPECT_EQ(dest.lastSpans[size_t(y)].width, 4);
    }

    // A triangle, translated and clipped on the left.
    dest.calls.clear();
    // Later fills are shifted 2 pixels left and 10 down. The left part of the triangle then falls
    // outside the clip at x 0.
    g.Translate(-2, 10);
    const Point tri[3] = {{0, 0}, {8, 8}, {0, 8}};
    g.PolyFill(tri, 3, false);
    ASSERT_EQ(dest.calls.size(), 1u); // not convex: no accelerated try
    // Row 10 + k covers pixel centres x + 0.5 <= k + 0.5, shifted by -2 and cut at 0: the
    // first two rows are empty.
    ASSERT_EQ(dest.lastSpans.size(), 6u);
    for (int k = 2; k < 8; ++k)
    {
        const Span& s = dest.lastSpans[size_t(k - 2)];
        EXPECT_EQ(s.y, 10 + k);
        EXPECT_EQ(s.x, 0);
        EXPECT_EQ(s.width, k - 1) << k;
    }

    // The accelerated fill ends the call when it draws.
    dest.calls.clear();
    dest.acceptPolygons = true;
    g.PolyFill(square, 4, true);
    // Only the PolyFillAccelerated record remains, because no spans followed it.
    EXPECT_EQ(dest.calls.size(), 1u);
}

TEST(Graphics, PolyFillKeepsAtMost8192Spans)
{
    RecordingImage dest(16, 10000);
    Graphics g(&dest);
    const Point tall[4] = {{0, 0}, {10, 0}, {10, 9000}, {0, 9000}};
    // A 9000-row rectangle produces more rows than kMaxPolySpans. The kept spans are the first
    // rows from y 0, so the last one is at kMaxPolySpans - 1.
    g.PolyFill(tall, 4);
    EXPECT_EQ(dest.lastSpans.size(), size_t(Graphics::kMaxPolySpans));
    EXPECT_EQ(dest.lastSpans.back().y, Graphics::kMaxPolySpans - 1);
}

TEST(Graphics, DrawImageClipping)
{
    auto image = MakeImage(32, 32, 0xFFFFFFFF);
    RecordingImage dest(640, 480);
    Graphics g(&dest);
    // The part above and left of the clip is removed from the source rectangle: the blit lands at
    // (0, 0) and reads source (8, 8, 24, 24).
    g.DrawImage(image.get(), -8, -8);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.calls[0].at, Point(0, 0));
    EXPECT_EQ(dest.calls[0].rect, Rect(8, 8, 24, 24));

    // Wider than the image: nothing.
    dest.calls.clear();
    // A source rectangle wider than the image (33 > 32) is refused rather than narrowed. The
    // second draw starts at x 700, right of the 640-pixel clip.
    g.DrawImage(image.get(), 0, 0, Rect(0, 0, 33, 32));
    g.DrawImage(image.get(), 700, 0);
    EXPECT_TRUE(dest.calls.empty());

    // Mirrored: what is clipped off the left comes off the right of the source.
    g.DrawImageFlipped(image.get(), -8, 0, Rect(0, 0, 32, 32), true);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.calls[0].op, "BlitFlipped");
    EXPECT_EQ(dest.calls[0].at, Point(0, 0));
    EXPECT_EQ(dest.calls[0].rect, Rect(0, 0, 24, 32));

    dest.calls.clear();
    // Only 640 - 620 = 20 columns are visible. These are the mirror's left columns, which are
    // source columns 12 to 31.
    g.DrawImageFlipped(image.get(), 620, 10, Rect(0, 0, 32, 32), true);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.calls[0].rect, Rect(12, 0, 20, 32));

    // Tint: the colour goes along only when tinting is on.
    dest.calls.clear();
    g.SetColor(Color(10, 20, 30, 40));
    g.DrawImage(image.get(), 0, 0);
    g.SetTintImages(true);
    g.DrawImage(image.get(), 0, 0);
    // Without tinting the blit gets white, whatever the context colour is.
    EXPECT_EQ(dest.calls[0].color, Color::White());
    EXPECT_EQ(dest.calls[1].color, Color(10, 20, 30, 40));
}

TEST(Graphics, MirroredBlitShowsTheMirroredImage)
{
    std::vector<uint32_t> px(32);
    // The low byte of each pixel is its column index, so a source column can be identified by its
    // colour.
    for (int x = 0; x < 32; ++x)
        px[size_t(x)] = 0xFF000000 | uint32_t(x);
    auto image = MakeImage(32, 1, px);
    RecordingImage dest(100, 10);
    Graphics g(&dest);
    g.DrawImageFlipped(image.get(), -8, 0, Rect(0, 0, 32, 1), true);
    ASSERT_EQ(dest.calls.size(), 1u);
    // Destination column 0 shows the rightmost column passed (23), as in the whole mirrored image
    // drawn at -8 (column 8 of the mirror is source column 31 - 8 = 23).
    const Rect& s = dest.calls[0].rect;
    EXPECT_EQ(s.x + s.width - 1, 23);
}

TEST(Graphics, StretchedAndSubpixelDrawsAreTranslated)
{
    auto image = MakeImage(8, 8, 0xFFFFFFFF);
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.Translate(3, 4);
    // Nearest-neighbour stretching reaches the destination as the fast flag, which the recording
    // stores as count 1.
    g.SetNearestStretch(true);
    g.DrawImage(image.get(), Rect(1, 1, 20, 20), Rect(0, 0, 8, 8));
    g.DrawImageSubpixel(image.get(), 0.5f, 0.25f);
    ASSERT_EQ(dest.calls.size(), 2u);
    // The stretch destination (1, 1) is shifted by (3, 4) to (4, 5). The subpixel draw keeps
    // fractions: 0.5 + 3 = 3.5 and 0.25 + 4 = 4.25, with the whole image as its source.
    EXPECT_EQ(dest.calls[0].at, Point(4, 5));
    EXPECT_EQ(dest.calls[0].count, 1);
    EXPECT_DOUBLE_EQ(dest.calls[1].line[0], 3.5);
    EXPECT_DOUBLE_EQ(dest.calls[1].line[1], 4.25);
    EXPECT_EQ(dest.calls[1].rect, Rect(0, 0, 8, 8));
}

TEST(Graphics, DrawImageFrameTilesTheMiddle)
{
    auto image = MakeImage(30, 30, 0xFFFFFFFF);
    RecordingImage dest(640, 480);
    Graphics g(&dest);
    // The 30 x 30 image has 10-pixel borders by source position. The 95 x 40 frame leaves a
    // 75-wide middle, filled by 8 tiles 10 wide; the last one, at x 80, is cut to width 5. The
    // 20-high middle gets 2 tiles on each side, and the centre gets 8 x 2 = 16 tiles.
    g.DrawImageFrame(image.get(), Rect(0, 0, 95, 40));
    int corners = 0, top = 0, bottom = 0, left = 0, right = 0, centre = 0;
    int lastTopWidth = 0;
    for (const auto& c : dest.calls)
    {
        ASSERT_EQ(c.op, "Blit");
        const Rect& s = c.rect;
        const bool srcLeft = s.x < 10, srcRight = s.x >= 20, srcTop = s.y < 10, srcBottom = s.y >= 20;
        if ((srcLeft || srcRight) && (srcTop || srcBottom))
        {
            ++corners;
            EXPECT_EQ(s.width, 10);
            EXPECT_EQ(s.height, 10);
        }
        else if (srcTop)
        {
            ++top;
            if (c.at.x == 80)
                lastTopWidth = s.width;
            // A top tile never reaches past x 85, where the right-hand corner begins (95 - 10).
            EXPECT_LT(c.at.x + s.width, 86);
        }
        else if (srcBottom)
            ++bottom;
        else if (srcLeft)
            ++left;
        else if (srcRight)
            ++right;
        else
            ++centre;
    }
    EXPECT_EQ(corners, 4);
    EXPECT_EQ(top, 8);
    EXPECT_EQ(bottom, 8);
    EXPECT_EQ(lastTopWidth, 5);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 2);
    EXPECT_EQ(centre, 16);
}

class FakeFont : public Font
{
public:
    // Seven pixels per byte of text.
    int StringWidth(const std::string& text) const override { return int(text.size()) * 7; }
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const Rect& clip) const override
    {
        drawn.push_back({g, x, y, text, color, clip});
    }
    // The copy also carries the recorded draws taken so far.
    std::unique_ptr<Font> Duplicate() const override { return std::make_unique<FakeFont>(*this); }

    struct Draw
    {
        Graphics* g;
        int x, y;
        std::string text;
        Color color;
        Rect clip;
    };
    // Mutable because DrawString is a const override.
    mutable std::vector<Draw> drawn;
};

TEST(Graphics, TextGoesThroughTheFont)
{
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    FakeFont font;
    // Without a font, DrawString does nothing and no draw is recorded.
    g.DrawString("abc", 1, 2); // no font: nothing
    g.SetFont(&font);
    g.SetColor(Color(9, 8, 7));
    g.Translate(10, 10);
    g.ClipRect(0, 0, 50, 50);
    g.DrawString("abc", 1, 2);
    // Four characters at 7 each give 28.
    EXPECT_EQ(g.StringWidth("abcd"), 28);
    ASSERT_EQ(font.drawn.size(), 1u);
    EXPECT_EQ(font.drawn[0].g, &g);
    EXPECT_EQ(font.drawn[0].x, 1); // caller coordinates
    EXPECT_EQ(font.drawn[0].y, 2);
    EXPECT_EQ(font.drawn[0].color, Color(9, 8, 7));
    // The clip given to the font is the context's translated clip, (0, 0, 50, 50) moved by (10,
    // 10).
    EXPECT_EQ(font.drawn[0].clip, Rect(10, 10, 50, 50));
}

} // namespace
} // namespace Vexo
