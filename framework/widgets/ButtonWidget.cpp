/*
 * Implements the push button. Mouse events go first to the Widget base, then to the listener when
 * the button is enabled, and finally mark the button for redraw. Update sends the held report and
 * moves hoverStrength toward 0 or 1. Draw works out the label position once, sets the font on g,
 * and then takes one of two paths: the plain bevel when the button has neither a normal nor a
 * pressed image, the face images otherwise. When a label exists and no font was set, Draw creates
 * the default font on first use.
 */
#include "framework/widgets/ButtonWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/WidgetServices.h"

namespace Vexo
{

namespace
{

// A fade that comes within this of its end has reached it; repeated steps of 0.1 or 0.05 do
// not add up to exactly 1.0 in binary floating point.
constexpr double kFadeEpsilon = 1e-9;

constexpr Color kPlainFace(212, 212, 212);
constexpr Color kPlainShadow(132, 132, 132);

} // namespace

ButtonWidget::ButtonWidget(int buttonId, ButtonListener* buttonListener)
    : id(buttonId), listener(buttonListener)
{
    // The palette has one entry for kLabelColor and one for kLabelOverColor, and GetPaletteEntry
    // reads both; both start black.
    colors = {Color(0, 0, 0), Color(0, 0, 0)};
}

ButtonWidget::~ButtonWidget() = default;

void ButtonWidget::SetFont(const Font* newFont)
{
    // Keeps a duplicate so the button never depends on the caller's font staying alive. Assigning
    // to the unique_ptr destroys the previous font.
    font = newFont != nullptr ? newFont->Duplicate() : nullptr;
}

bool ButtonWidget::IsPressed() const
{
    // Needs both down and over, so a held button drawn with the mouse dragged off it shows the
    // unpressed look.
    return isDown && isOver && !disabled;
}

void ButtonWidget::SetDisabled(bool isDisabled)
{
    Widget::SetDisabled(isDisabled);
    // Of the unpressed looks, only the disabled face depends on disabled, so only a button that
    // has one is redrawn.
    if (HasDisabledFace())
        MarkDirty();
}

void ButtonWidget::MarkHoverChange()
{
    // Entering or leaving only changes the look in three cases: while held (the pressed look needs
    // isOver), when an over face exists, or when the two label colours differ. Otherwise nothing
    // is redrawn.
    if (isDown || HasOverFace() || GetPaletteEntry(kLabelOverColor) != GetPaletteEntry(kLabelColor))
        MarkDirtyWithBackground();
}

void ButtonWidget::MouseEnter()
{
    Widget::MouseEnter();
    // Without a fade-in, Update never raises a leftover fade-out strength, so DrawFaces would keep
    // blending. Dropping it to 0 lets the full over face show at once.
    if (fadeInStep == 0.0 && hoverStrength > 0.0)
        hoverStrength = 0.0;
    MarkHoverChange();
    if (!disabled && listener != nullptr)
        listener->OnButtonEnter(id);
}

void ButtonWidget::MouseLeave()
{
    Widget::MouseLeave();
    // Without a fade-out, the over face disappears on leaving.
    if (fadeOutStep == 0.0 && hoverStrength > 0.0)
        hoverStrength = 0.0;
    // A button that showed its over face without fading in fades out from full strength.
    if (fadeOutStep > 0.0 && hoverStrength == 0.0)
        hoverStrength = 1.0;
    MarkHoverChange();
    if (!disabled && listener != nullptr)
        listener->OnButtonLeave(id);
}

void ButtonWidget::MouseMove(int mx, int my)
{
    if (!disabled && listener != nullptr)
        listener->OnButtonHover(id, mx, my);
}

void ButtonWidget::MouseDown(int mx, int my, int code)
{
    Widget::MouseDown(mx, my, code);
    if (!disabled && listener != nullptr)
        listener->OnButtonPress(id, code);
    // Redrawn with the background even when disabled or without a listener. A pressed face drawn
    // at (1, 1) leaves row 0 and column 0 uncovered.
    MarkDirtyWithBackground();
}

void ButtonWidget::MouseUp(int mx, int my)
{
    Widget::MouseUp(mx, my);
    // The listener may remove this button and hand it to the deferred deletion; it stays
    // alive until the current step is over.
    if (isOver && !disabled && AppHasFocus(manager) && listener != nullptr)
        listener->OnButtonClick(id);
    MarkDirtyWithBackground();
}

void ButtonWidget::Update()
{
    Widget::Update();
    // Held is reported before the fade step, on every update while pressed with the mouse over the
    // button.
    if (isDown && isOver && !disabled && listener != nullptr)
        listener->OnButtonHeld(id);

    // The fade-out runs only when the mouse is neither down nor over. With fadeOutStep 0.1, 1.0
    // reaches 0 after ten updates; the epsilon turns the leftover rounding residue into exactly 0.
    if (!isDown && !isOver && hoverStrength > 0.0)
    {
        if (fadeOutStep > 0.0)
        {
            hoverStrength -= fadeOutStep;
            if (hoverStrength < kFadeEpsilon)
                hoverStrength = 0.0;
        }
        else
            hoverStrength = 0.0;
        MarkDirty();
    }
    else if (isOver && fadeInStep > 0.0 && hoverStrength < 1.0)
    {
        // With fadeInStep 0.05, 0.0 reaches 1.0 in twenty updates. Clamping to exactly 1.0 ends
        // the `hoverStrength < 1.0` condition.
        hoverStrength += fadeInStep;
        if (hoverStrength > 1.0 - kFadeEpsilon)
            hoverStrength = 1.0;
        MarkDirty();
    }
}

Font* ButtonWidget::EnsureFont(int pointSize)
{
    // pointSize is only used when no font exists yet.
    if (font == nullptr)
        font = CreateDefaultFont(pointSize);
    return font.get();
}

void ButtonWidget::DrawFace(Graphics* g, Image* image, const Rect& rect, int fx, int fy) const
{
    // A rectangle with a width selects the cut from faceImage, and the image argument is then
    // ignored. A null image draws nothing.
    if (rect.width != 0)
    {
        if (faceImage != nullptr)
            g->DrawImage(faceImage, fx, fy, rect);
    }
    else if (image != nullptr)
        g->DrawImage(image, fx, fy);
}

void ButtonWidget::Draw(Graphics* g)
{
    if (hidden)
        return;
    // An empty label with no font gets no font, so no text is drawn.
    if (font == nullptr && !label.empty())
        EnsureFont(10);

    // inverted swaps the looks: an inverted button that is not pressed is drawn pressed.
    bool pressed = IsPressed() != inverted;

    int labelX = 0;
    int labelY = 0;
    if (font != nullptr)
    {
        const int labelWidth = font->StringWidth(label);
        // Centre example: width 100 and label width 40 give labelX 30. Left alignment keeps 0.
        if (labelAlign == kAlignCentre)
            labelX = (width - labelWidth) / 2;
        else if (labelAlign == kAlignRight)
            labelX = width - labelWidth;
        const int ascent = font->GetAscent();
        // Example: height 20 and ascent 12 give (20 - 2 + 12 - 1) / 2 = 14, in integer division.
        labelY = (height - ascent / 6 + ascent - 1) / 2;
        g->SetFont(font.get());
    }

    // A hover or disabled image alone still gets the plain look.
    if (faceImage == nullptr && pressedImage == nullptr)
        DrawPlain(g, pressed, labelX, labelY);
    else
        DrawFaces(g, pressed, labelX, labelY);
}

void ButtonWidget::DrawPlain(Graphics* g, bool pressed, int labelX, int labelY)
{
    if (!noFrame)
    {
        g->SetColor(kPlainFace);
        g->FillRect(0, 0, width, height);
    }
    if (pressed)
    {
        if (!noFrame)
        {
            // Sunken: dark top and left, light bottom and right.
            g->SetColor(Color::Black());
            g->FillRect(0, 0, width - 1, 1);
            g->FillRect(0, 0, 1, height - 1);
            g->SetColor(Color::White());
            g->FillRect(0, height - 1, width, 1);
            g->FillRect(width - 1, 0, 1, height);
            g->SetColor(kPlainShadow);
            g->FillRect(1, 1, width - 3, 1);
            g->FillRect(1, 1, 1, height - 3);
        }
        // The pressed plain label is always black and shifted one pixel down and right; the
        // palette is ignored.
        g->SetColor(Color::Black());
        if (font != nullptr)
            g->DrawString(label, labelX + 1, labelY + 1);
        return;
    }
    if (!noFrame)
    {
        // Raised: light top and left, dark bottom and right.
        g->SetColor(Color::White());
        g->FillRect(0, 0, width - 1, 1);
        g->FillRect(0, 0, 1, height - 1);
        g->SetColor(Color::Black());
        g->FillRect(0, height - 1, width, 1);
        g->FillRect(width - 1, 0, 1, height);
        g->SetColor(kPlainShadow);
        g->FillRect(1, height - 2, width - 2, 1);
        g->FillRect(width - 2, 1, 1, height - 2);
    }
    g->SetColor(GetPaletteEntry(isOver ? kLabelOverColor : kLabelColor));
    if (font != nullptr)
        g->DrawString(label, labelX, labelY);
}

void ButtonWidget::DrawFaces(Graphics* g, bool pressed, int labelX, int labelY)
{
    if (pressed)
    {
        // Without a down face, the over or normal face is drawn one pixel down and right so it
        // looks pushed in.
        if (HasDownFace())
            DrawDownFace(g, 0, 0);
        else if (HasOverFace())
            DrawOverFace(g, 1, 1);
        else
            DrawNormalFace(g, 1, 1);
        g->SetColor(GetPaletteEntry(kLabelOverColor));
        if (font != nullptr)
            g->DrawString(label, labelX + 1, labelY + 1);
        return;
    }

    // Priority: disabled face, fading over face blended on the normal face, full over face, normal
    // face.
    if (disabled && HasDisabledFace())
        DrawDisabledFace(g, 0, 0);
    else if (hoverStrength > 0.0 && HasOverFace())
    {
        if (HasNormalFace())
            DrawNormalFace(g, 0, 0);
        // The tint and colour go to a copy, so g keeps its state. The alpha scales with
        // hoverStrength: 0.5 gives 127.
        Graphics faded(*g);
        faded.SetTintImages(true);
        faded.SetColor(Color(255, 255, 255, int(hoverStrength * 255)));
        DrawOverFace(&faded, 0, 0);
    }
    else if ((isOver || isDown) && HasOverFace())
        DrawOverFace(g, 0, 0);
    else if (HasNormalFace())
        DrawNormalFace(g, 0, 0);

    g->SetColor(GetPaletteEntry(isOver ? kLabelOverColor : kLabelColor));
    if (font != nullptr)
        g->DrawString(label, labelX, labelY);
}

} // namespace Vexo
