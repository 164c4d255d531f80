// The game's button look: the label's baseline stays at 21 whatever the height, and a pressed
// button draws its body and label one pixel lower with the glow added, also when the mouse has
// been dragged off it.

#include "ScreenRig.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/screens/GameButton.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

using namespace IronBarrage;
using ScreenTest::ScreenRig;

namespace
{

std::unique_ptr<Vexo::MemoryImage> White(int w, int h)
{
    auto image = std::make_unique<Vexo::MemoryImage>();
    std::vector<uint32_t> pixels(size_t(w * h), 0xFFFFFFFFu);
    image->SetBits(pixels.data(), w, h);
    return image;
}

// The blender may round a full channel down by one.
bool Near(uint32_t argb, uint32_t expected)
{
    for (int shift : {0, 8, 16, 24})
        if (std::abs(int((argb >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

struct Drawn
{
    int labelTop = INT_MAX;
    int labelBottom = INT_MIN;
    uint32_t body = 0; // a pixel of the body away from the label
};

// Draws the button on a black canvas; the label is the only pure white.
Drawn DrawButton(GameButton& button)
{
    Vexo::MemoryImage canvas;
    canvas.Create(button.width, button.height + 2);
    Vexo::Graphics g(&canvas);
    g.SetColor(Vexo::Color(0, 0, 0));
    g.FillRect(0, 0, canvas.GetWidth(), canvas.GetHeight());
    g.ClipRect(0, 0, button.width, button.height + 2);
    button.Draw(&g);
    Drawn drawn;
    for (int y = 0; y < canvas.GetHeight(); ++y)
        for (int x = 0; x < canvas.GetWidth(); ++x)
            if (Near(canvas.GetPixel(x, y), 0xFFFFFFFFu))
            {
                drawn.labelTop = std::min(drawn.labelTop, y);
                drawn.labelBottom = std::max(drawn.labelBottom, y);
            }
    drawn.body = canvas.GetPixel(3, 5);
    return drawn;
}

TEST(GameButton, LabelBaselineAndPressedLook)
{
    ScreenRig rig;
    if (!rig.HasFonts())
        GTEST_SKIP() << "the generated fonts are missing";
    auto body = White(9, 9);
    auto glow = White(9, 9);
    GameButton button(&rig.app, nullptr, 7);
    EXPECT_EQ(button.faceImage, rig.app.GetImage(IMAGE_BUTTONBRACKET));
    EXPECT_EQ(button.insets.left, 21);
    EXPECT_TRUE(button.handCursor);
    button.faceImage = nullptr;
    button.hoverImage = body.get();
    button.pressedImage = glow.get();
    button.tint = Vexo::Color(0, 0, 160);
    button.label = "YES";

    button.Resize(0, 0, 120, 30);
    const Drawn normal = DrawButton(button);
    ASSERT_NE(normal.labelTop, INT_MAX) << "the label is drawn in white";
    EXPECT_LE(normal.labelBottom, 21 + rig.app.GetFont(FONT_NORMAL)->GetDescent());
    EXPECT_GE(normal.labelBottom, 21 - 1) << "standing on baseline 21";
    EXPECT_TRUE(Near(normal.body, 0xFF0000A0u)) << std::hex << normal.body << ": the body in the tint";

    button.Resize(0, 0, 120, 60);
    const Drawn tall = DrawButton(button);
    EXPECT_EQ(tall.labelTop, normal.labelTop) << "baseline 21 whatever the height";
    EXPECT_EQ(tall.labelBottom, normal.labelBottom);

    button.Resize(0, 0, 120, 30);
    button.isDown = true; // held, and dragged off: the look stays
    button.isOver = false;
    const Drawn pressed = DrawButton(button);
    EXPECT_EQ(pressed.labelTop, normal.labelTop + 1);
    EXPECT_EQ(pressed.labelBottom, normal.labelBottom + 1);
    EXPECT_TRUE(Near(pressed.body, 0xFFC8C8FFu))
        << std::hex << pressed.body << ": the glow added to the body";
}

} // namespace
