#pragma once

// Conversions at the platform boundary: the program's texts are Latin-1 (the fonts' 8-bit
// character set); SDL, the clipboard and message boxes speak UTF-8.

#include <string>
#include <string_view>

namespace Vexo
{

// Code points above 255 and malformed sequences are dropped.
std::string Utf8ToLatin1(std::string_view utf8);
std::string Latin1ToUtf8(std::string_view latin1);

} // namespace Vexo
