#pragma once

#include <string_view>

namespace Vexo
{

// The number readers shared by the font descriptors and the content loaders.
//
// An integer is an optional '-' followed by decimal digits, or "0x"/"0X" followed by hex
// digits (up to 32 bits, taken as a two's-complement int). A real is an optional '-', digits,
// and optionally '.' and more digits. Anything else, including an empty text, surrounding
// blanks or a decimal value outside the int range, fails and yields 0.
bool StringToInt(std::string_view text, int& out);
bool StringToDouble(std::string_view text, double& out);

} // namespace Vexo
