#pragma once

// A horizontal track with a thumb the mouse drags. The value is the thumb's place along the
// travel, 0.0 at the left end and 1.0 at the right; what it stands for (a volume, say) is the
// listener's business. Only a press on the thumb starts a drag; dragging clamps the value to
// 0..1 and reports each change, and the release reports the value once more. SetValue stores
// any value as given, without clamping or report.
//
// The track image holds three equal pieces side by side: left cap, middle (tiled), right cap.

#include "framework/widgets/Widget.h"

namespace Vexo
{

class Image;
class SliderCallback;

class Slider : public Widget
{
public:
    // The images and the listener are not owned; any may be null.
    Slider(Image* trackImage, Image* thumbImage, int sliderId, SliderCallback* callback);

    void SetValue(double newValue);
    double GetValue() const { return value; }
    // Left edge of the thumb for the current value, in widget coordinates.
    int ThumbX() const;

    using Widget::MouseDown;
    void MouseDown(int mx, int my, int code) override;
    void MouseMove(int mx, int my) override;
    void MouseDrag(int mx, int my) override;
    using Widget::MouseUp;
    void MouseUp(int mx, int my) override;
    void MouseLeave() override;
    void Draw(Graphics* g) override;

    SliderCallback* listener; // not owned; may be null
    double value = 0.0;       // 0.0 to 1.0 of the travel (unclamped through SetValue)
    int id;
    Image* railImage; // track; not owned
    Image* knobImage; // thumb; not owned
    bool dragging = false;
    int dragOffset = 0; // where in the thumb the mouse took hold, pixels from its left edge

private:
    int ThumbWidth() const;
    bool OverThumb(int mx) const;
};

} // namespace Vexo
