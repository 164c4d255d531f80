// The four picture cursors (image rows 7 to 10). The display draws a cursor picture centred
// on the mouse position, so each picture puts its hot spot at its centre.
#include "tools/assetgen/core/SvgPictures.h"

namespace assetgen
{
namespace
{

const bool registered = []
{
    RegisterSvgPictures({
        {"images/cursor_pointer.png", "ui/cursors/cursor_pointer.svg", 48, 48, {}},
        {"images/cursor_hand.png", "ui/cursors/cursor_hand.svg", 48, 48, {}},
        {"images/cursor_dragging.png", "ui/cursors/cursor_dragging.svg", 48, 48, {}},
        {"images/cursor_text.png", "ui/cursors/cursor_text.svg", 48, 48, {}},
    });
    return true;
}();

} // namespace
} // namespace assetgen
