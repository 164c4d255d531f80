/*
 * Reads integers and reals by checking the header's grammar character by character, so results
 * never depend on locale or on what standard parsers would also accept.
 */
#include "framework/text/NumberReaders.h"

#include <charconv>
#include <cstdint>

namespace Vexo
{

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool StringToInt(std::string_view text, int& out)
{
    out = 0;
    // Hex needs a digit after the prefix; "0x" alone falls through to the decimal path and fails
    // on the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        uint64_t value = 0;
        for (char c : text.substr(2))
        {
            int digit = HexValue(c);
            if (digit < 0)
                return false;
            value = value * 16 + uint64_t(digit);
            // Checked after every digit, so the value never passes 32 bits: "0xFFFFFFFF" yields -1
            // and "0x100000000" fails.
            if (value > 0xFFFFFFFFull)
                return false;
        }
        out = int(int32_t(uint32_t(value)));
        return true;
    }

    bool negative = !text.empty() && text[0] == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty())
        return false;
    int64_t value = 0;
    for (char c : digits)
    {
        if (!IsDigit(c))
            return false;
        value = value * 10 + (c - '0');
        // One past INT32_MAX is allowed so "-2147483648" parses; the range check below rejects it
        // when positive.
        if (value > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return false;
    out = int(value);
    return true;
}

bool StringToDouble(std::string_view text, double& out)
{
    out = 0.0;
    size_t pos = 0;
    if (pos < text.size() && text[pos] == '-')
        ++pos;
    size_t intDigits = 0;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos, ++intDigits;
    // A digit must follow the optional '-': ".5" and "+1" fail, while "1." passes.
    if (intDigits == 0)
        return false;
    if (pos < text.size() && text[pos] == '.')
    {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
    }
    if (pos != text.size())
        return false;
    // from_chars ignores the locale, unlike strtod.
    double value = 0.0;
    // Exponents, "inf" and "nan" were already excluded, so from_chars only converts.
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    out = value;
    return true;
}

} // namespace Vexo
