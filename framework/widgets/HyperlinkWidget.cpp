/*
 * Draws a button as its label alone, centred and underlined, in linkOverColor while the mouse is
 * over it and linkColor otherwise. Because no background is painted, entering or leaving redraws
 * the widgets beneath along with the label.
 */
#include "framework/widgets/HyperlinkWidget.h"

#include "framework/graphics/Graphics.h"

namespace Vexo
{

HyperlinkWidget::HyperlinkWidget(int buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener)
{
    handCursor = true;
}

void HyperlinkWidget::MouseEnter()
{
    ButtonWidget::MouseEnter();
    MarkDirtyWithBackground();
}

void HyperlinkWidget::MouseLeave()
{
    ButtonWidget::MouseLeave();
    MarkDirtyWithBackground();
}

void HyperlinkWidget::Draw(Graphics* g)
{
    if (hidden)
        return;
    Font* labelFont = EnsureFont(10);
    const int labelWidth = labelFont->StringWidth(label);
    const int lx = (width - labelWidth) / 2;
    // The baseline is placed so the ascent sits centred in the height.
    const int ly = (labelFont->GetAscent() + height) / 2 - 1;
    g->SetFont(labelFont);
    g->SetColor(isOver ? linkOverColor : linkColor);
    g->DrawString(label, lx, ly);
    // underlineThickness rows of the label's width, starting underlineOffset pixels below the
    // baseline; 0 or less draws no underline.
    for (int i = 0; i < underlineThickness; ++i)
        g->FillRect(lx, ly + underlineOffset + i, labelWidth, 1);
}

} // namespace Vexo
