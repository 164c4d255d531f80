/*
 * Converts text between UTF-8 and Latin-1: decoding folds each lead byte with its continuation
 * bytes and keeps code points up to 255, while encoding writes each byte from 0x80 up as two
 * bytes.
 */
#include "framework/platform/Latin1.h"

#include <cstdint>

namespace Vexo
{

std::string Utf8ToLatin1(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size())
    {
        auto lead = static_cast<uint8_t>(utf8[i]);
        // The lead's high bits give how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
        if (extra < 0)
        {
            ++i; // stray continuation byte or invalid lead
            continue;
        }
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        size_t j = 1;
        for (; j <= size_t(extra) && i + j < utf8.size(); ++j)
        {
            auto next = static_cast<uint8_t>(utf8[i + j]);
            if ((next & 0xC0) != 0x80)
                break;
            code = (code << 6) | (next & 0x3F);
        }
        // A break leaves j at the bytes consumed so far, so the byte that stopped the loop is read
        // again as a new lead.
        if (j != size_t(extra) + 1)
        {
            i += j; // truncated sequence: skip what was read
            continue;
        }
        // C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is kept; three- and four-byte
        // forms are always dropped.
        i += j;
        // Overlong two-byte forms of ASCII are refused like any malformed input.
        if (code <= 0xFF && !(extra == 1 && code < 0x80) && extra <= 1)
            out.push_back(static_cast<char>(code));
    }
    return out;
}

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size() * 2);
    for (char c : latin1)
    {
        auto code = static_cast<uint8_t>(c);
        if (code < 0x80)
        {
            out.push_back(c);
        }
        else
        {
            // 0xE9 becomes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

} // namespace Vexo
