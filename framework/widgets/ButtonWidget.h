#pragma once

// A push button, drawn either from face images (separate images, or rectangles cut from the
// normal face image) or, without images, as a plain bevelled grey box. It reports to a
// ButtonListener: enter, leave, hover, press, click (only when the mouse comes up over the
// button while the application has the focus) and held (every update step while pressed with
// the mouse over it). A disabled button still tracks the mouse but reports nothing.
//
// The over face can fade in and out (fadeInStep, fadeOutStep per update) through
// hoverStrength. Labels, images and fonts are set directly by the code that builds a screen.

#include "framework/graphics/Rect.h"
#include "framework/text/Font.h"
#include "framework/widgets/Widget.h"

#include <memory>
#include <string>

namespace Vexo
{

class ButtonListener;
class Image;

class ButtonWidget : public Widget
{
public:
    // labelAlign values
    static constexpr int kAlignCentre = 0;
    static constexpr int kAlignRight = 1;
    static constexpr int kAlignLeft = -1; // any other value also means left, at x 0

    // Palette entries
    static constexpr int kLabelColor = 0;     // (0, 0, 0)
    static constexpr int kLabelOverColor = 1; // (0, 0, 0), while the mouse is over the button

    // listener may be null; it is not owned.
    ButtonWidget(int buttonId, ButtonListener* buttonListener);
    ~ButtonWidget() override;

    // Keeps a private duplicate of font (null clears it); the old one is destroyed.
    void SetFont(const Font* newFont);
    Font* GetFont() const { return font.get(); }
    // isDown and isOver and not disabled.
    bool IsPressed() const;

    void SetDisabled(bool isDisabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int mx, int my) override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int code) override;
    using Widget::MouseUp;
    void MouseUp(int mx, int my) override;
    void Update() override;
    void Draw(Graphics* g) override;

    // A face is available when its image is set or its rectangle has a width.
    bool HasNormalFace() const { return faceImage != nullptr || faceRect.width != 0; }
    bool HasOverFace() const { return hoverImage != nullptr || hoverRect.width != 0; }
    bool HasDownFace() const { return pressedImage != nullptr || pressedRect.width != 0; }
    bool HasDisabledFace() const { return disabledFaceImage != nullptr || disabledFaceRect.width != 0; }

    int id;                             // passed to every listener call
    std::string label;                  // drawn on the button
    int labelAlign = kAlignCentre;      // kAlignCentre, kAlignRight, else left
    Image* faceImage = nullptr;         // normal face; also the sheet faces are cut from; not owned
    Image* hoverImage = nullptr;        // face while the mouse is over the button; not owned
    Image* pressedImage = nullptr;      // face while pressed; not owned
    Image* disabledFaceImage = nullptr; // face while disabled; not owned
    Rect faceRect;                      // width != 0: the face is this part of faceImage
    Rect hoverRect;                     // the same for the over face
    Rect pressedRect;                   // the same for the down face
    Rect disabledFaceRect;              // the same for the disabled face
    bool inverted = false;              // swaps the pressed and unpressed look
    bool hidden = false;                // Draw draws nothing
    bool noFrame = false;               // plain look: only the label, no face or bevel
    ButtonListener* listener;           // not owned; may be null
    double hoverStrength = 0.0;         // 0 to 1: strength of the fading over face
    double fadeOutStep = 0.0;           // subtracted per update after the mouse left; 0 = no fade
    double fadeInStep = 0.0;            // added per update while the mouse is over; 0 = no fade

protected:
    // The font, created as the default 10-point one when a label needs it.
    Font* EnsureFont(int pointSize);
    // Draws a face at (x, y): its rectangle of faceImage when the rectangle has a width,
    // else its own image whole.
    void DrawFace(Graphics* g, Image* image, const Rect& rect, int fx, int fy) const;
    void DrawNormalFace(Graphics* g, int fx, int fy) const { DrawFace(g, faceImage, faceRect, fx, fy); }
    void DrawOverFace(Graphics* g, int fx, int fy) const { DrawFace(g, hoverImage, hoverRect, fx, fy); }
    void DrawDownFace(Graphics* g, int fx, int fy) const { DrawFace(g, pressedImage, pressedRect, fx, fy); }
    void DrawDisabledFace(Graphics* g, int fx, int fy) const
    {
        DrawFace(g, disabledFaceImage, disabledFaceRect, fx, fy);
    }
    // Redraw rule of MouseEnter and MouseLeave.
    void MarkHoverChange();

    std::unique_ptr<Font> font; // private duplicate; destroyed with the button

private:
    void DrawPlain(Graphics* g, bool pressed, int labelX, int labelY);
    void DrawFaces(Graphics* g, bool pressed, int labelX, int labelY);
};

} // namespace Vexo
