#pragma once

// An underlined text link: a ButtonWidget that draws only its label, centred, in the link
// colour (the over colour while the mouse is over it) with an underline below it, and shows
// the hand cursor.

#include "framework/widgets/ButtonWidget.h"

namespace Vexo
{

class HyperlinkWidget : public ButtonWidget
{
public:
    HyperlinkWidget(int buttonId, ButtonListener* buttonListener);

    void MouseEnter() override;
    void MouseLeave() override;
    void Draw(Graphics* g) override;

    Color linkColor{255, 255, 255, 255};     // the label and underline
    Color linkOverColor{255, 255, 255, 255}; // the same while the mouse is over the link
    int underlineThickness = 1;              // rows
    int underlineOffset = 3;                 // rows from the baseline to the underline
};

} // namespace Vexo
