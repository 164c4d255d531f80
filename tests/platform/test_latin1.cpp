#include "framework/platform/Latin1.h"

#include <gtest/gtest.h>

using namespace Vexo;

namespace
{

TEST(Latin1, Utf8IsNarrowedAndWidenedAtTheBoundary)
{
    struct Case
    {
        std::string utf8;
        std::string latin1;
    } cases[] = {
        {"Tank 42", "Tank 42"},
        {"caf\xC3\xA9", "caf\xE9"}, // U+00E9 fits
        {"\xC3\xBF", "\xFF"},       // U+00FF, the last that fits
        {"a\xE2\x82\xAC"
         "b",
         "ab"},                     // U+20AC does not: dropped
        {"\xF0\x9F\x92\xA3!", "!"}, // four-byte sequence dropped
        {"\xC1\x81", ""},           // overlong 'A' refused
        {"x\x80y", "xy"},           // stray continuation byte
        {"end\xC3", "end"},         // truncated sequence
        {"\xC3(", "("},             // broken sequence keeps what follows
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;

    std::string all;
    for (int i = 1; i < 256; ++i)
        all.push_back(char(i));
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
}

} // namespace
