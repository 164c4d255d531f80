/*
 * Builds the two blend lookup tables on first use, holding each in a function-local static, and
 * hands out const references to them for the inline blend functions to index.
 */
#include "framework/graphics/Blend.h"

namespace Vexo::Blend
{

namespace
{

OverTables MakeOverTables()
{
    OverTables t{};
    for (uint32_t s = 0; s < 256; ++s)
    {
        for (uint32_t d = 0; d < 256; ++d)
        {
            const uint32_t newA = d + ((255 - d) * s) / 255;
            // Example: s = 128, d = 0 gives newA = 128 and m = 32640 / 128 = 255; s = 0, d = 0
            // gives newA = 0, so m is set to 0 instead of dividing.
            const uint32_t m = newA ? (s * 255) / newA : 0;
            t.entry[(s << 8) | d] = uint16_t(newA | (m << 8));
        }
    }
    return t;
}

SaturationTable MakeSaturationTable()
{
    SaturationTable t{};
    for (int i = 0; i < 512; ++i)
        t.v[size_t(i)] = uint8_t(i < 255 ? i : 255);
    return t;
}

} // namespace

const OverTables& GetOverTables()
{
    static const OverTables tables = MakeOverTables();
    return tables;
}

const SaturationTable& GetSaturationTable()
{
    static const SaturationTable table = MakeSaturationTable();
    return table;
}

} // namespace Vexo::Blend
