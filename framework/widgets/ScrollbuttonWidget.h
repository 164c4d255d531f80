#pragma once

// An arrow button at one end of a ScrollbarWidget: a plain grey bevelled button with a black
// arrow (grey while disabled). Id 0 points up (left when horizontal), id 1 down (right).

#include "framework/widgets/ButtonWidget.h"

namespace Vexo
{

class ScrollbuttonWidget : public ButtonWidget
{
public:
    ScrollbuttonWidget(int buttonId, ButtonListener* buttonListener);

    void Draw(Graphics* g) override;

    bool horizontal = false; // arrows point left and right instead of up and down
};

// The raised bevel shared by the scroll bar's thumb and its buttons: a (212, 212, 212) face,
// white along the inner top and left edges, black along the outer bottom and right edges and
// (132, 132, 132) along the inner bottom and right edges.
void DrawRaisedBevel(Graphics* g, int x, int y, int w, int h);

} // namespace Vexo
