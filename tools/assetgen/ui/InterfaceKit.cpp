// The framework-level interface pictures: dialog frame, game button layers, slider, check
// boxes and the battle status bar. Frame pictures are cut 3 x 3 by the drawing code, so their
// sizes are multiples of 3 and their middle pieces repeat seamlessly.
#include "tools/assetgen/core/SvgPictures.h"

namespace assetgen
{
namespace
{

const bool registered = []
{
    RegisterSvgPictures({
        {"images/dialog.png", "ui/kit/dialog.svg", 150, 150, {}},
        {"images/buttonbracket.png", "ui/kit/buttonbracket.svg", 60, 30, {}},
        {"images/button.png", "ui/kit/button.svg", 60, 30, {}},
        {"images/buttonglow.png", "ui/kit/buttonglow.svg", 60, 30, {}},
        {"images/slidertrack.png", "ui/kit/slidertrack.svg", 60, 14, {}},
        {"images/sliderthumb.png", "ui/kit/sliderthumb.svg", 22, 28, {}},
        {"images/checked.png", "ui/kit/checked.svg", 30, 30, {}},
        {"images/unchecked.png", "ui/kit/unchecked.svg", 30, 30, {}},
        {"images/statusbar.png", "ui/kit/statusbar.svg", 640, 30, {}},
    });
    return true;
}();

} // namespace
} // namespace assetgen
