/*
 * Draws the scroll bar's arrow buttons and the raised bevel they share with the thumb. The bevel
 * is a face fill with one-pixel white, black and grey strips painted over it in that order, so
 * later strips own the corners where they meet. Draw uses the bevel while released; while pressed
 * it draws a flat face with a grey outline and moves the arrow one pixel down and right. The id
 * and the horizontal flag choose where the arrow points.
 */
#include "framework/widgets/ScrollbuttonWidget.h"

#include "framework/graphics/Graphics.h"

namespace Vexo
{

namespace
{

constexpr Color kFace(212, 212, 212);
constexpr Color kShadow(132, 132, 132);

} // namespace

void DrawRaisedBevel(Graphics* g, int x, int y, int w, int h)
{
    g->SetColor(kFace);
    g->FillRect(x, y, w, h);
    g->SetColor(Color::White());
    // The white strips end at x + w - 2 and y + h - 2, which are the grey column and row painted
    // below.
    g->FillRect(x + 1, y + 1, w - 3, 1);
    g->FillRect(x + 1, y + 1, 1, h - 3);
    g->SetColor(Color::Black());
    g->FillRect(x, y + h - 1, w, 1);
    g->FillRect(x + w - 1, y, 1, h);
    g->SetColor(kShadow);
    g->FillRect(x + 1, y + h - 2, w - 2, 1);
    g->FillRect(x + w - 2, y + 1, 1, h - 2);
}

ScrollbuttonWidget::ScrollbuttonWidget(int buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener)
{
}

void ScrollbuttonWidget::Draw(Graphics* g)
{
    int shift = 0;
    if (IsPressed())
    {
        g->SetColor(kFace);
        g->FillRect(0, 0, width, height);
        g->SetColor(kShadow);
        g->DrawRect(0, 0, width - 1, height - 1);
        // Moving the arrow by one pixel makes the face look pushed in.
        shift = 1;
    }
    else
        DrawRaisedBevel(g, 0, 0, width, height);

    // Four lines of 1, 3, 5 and 7 pixels on consecutive rows (columns when horizontal) around
    // the centre; the short line is the arrow's tip.
    g->SetColor(disabled ? kShadow : Color::Black());
    const int cx = width / 2 + shift;
    const int cy = height / 2 + shift;
    const bool pointsBack = id == 0; // up or left
    for (int i = 0; i < 4; ++i)
    {
        // Row i runs from cx - i to cx + i, so the line is centred on cx.
        const int length = 2 * i + 1;
        // Vertical example: pointing back, the offsets are -2, -1, 0, 1 for lengths 1, 3, 5, 7, so
        // the tip sits two rows above cy. Otherwise they are 1, 0, -1, -2 and the tip sits one row
        // below cy.
        const int offset = pointsBack ? i - 2 : 1 - i;
        if (horizontal)
            g->FillRect(cx + offset, cy - i, 1, length);
        else
            g->FillRect(cx - i, cy + offset, length, 1);
    }
}

} // namespace Vexo
