/*
 * Supplies the scalar row kernels of the software blitter and chooses which kernel table (scalar,
 * SSE2 or AVX2) the blit code uses. Each scalar kernel walks n ARGB words and applies one Blend.h
 * function per pixel, skipping source pixels that contribute nothing. The choice is held in a
 * lazily built Current with an atomic table pointer and level. Its constructor installs the best
 * available level, SetBlitLevel switches to any level whose table exists, and ActiveBlitKernels
 * dereferences the stored pointer.
 */
#include "framework/graphics/BlitKernels.h"

#include <atomic>

#include "framework/graphics/Blend.h"

namespace Vexo
{

// Defined in the vector kernel files; null where the build has no such level.
const BlitKernels* Sse2BlitKernels();
// Gives the table without a CPU check; Avx2BlitKernels below adds the runtime check on x86-64.
const BlitKernels* Avx2BlitKernelTable();

namespace
{

// [SECTION] Scalar kernels

void OverOpaque(uint32_t* d, const uint32_t* s, int n)
{
    for (int i = 0; i < n; ++i)
        d[i] = Blend::BlendOverOpaque(d[i], s[i]);
}

// Zero-alpha source pixels are skipped, which also keeps Blend::CompositeOver's requirement that
// the source alpha is above 0.
void CompositeOver(uint32_t* d, const uint32_t* s, int n)
{
    const Blend::OverTables& t = Blend::GetOverTables();
    for (int i = 0; i < n; ++i)
        if ((s[i] >> 24) != 0)
            d[i] = Blend::CompositeOver(d[i], s[i], t);
}

void CompositeOverModulated(uint32_t* d, const uint32_t* s, int n, const BlitColor& c)
{
    const Blend::OverTables& t = Blend::GetOverTables();
    for (int i = 0; i < n; ++i)
    {
        // Example: sA = 255, cA = 128 gives a = 128; sA = 1, cA = 254 floors to 0 and the pixel is
        // skipped.
        const uint32_t a = ((s[i] >> 24) * c.a) / 255;
        if (a != 0)
            d[i] = Blend::CompositeOverModulated(d[i], s[i], a, c.r, c.g, c.b, t);
    }
}

void FillOver(uint32_t* d, int n, uint32_t argb)
{
    const Blend::OverTables& t = Blend::GetOverTables();
    const uint32_t alpha = argb >> 24;
    // The weights depend only on the destination alpha, which rarely changes along a row.
    uint32_t lastAlpha = 256, e = 0;
    for (int i = 0; i < n; ++i)
    {
        const uint32_t dA = d[i] >> 24;
        // lastAlpha starts at 256, which no 8-bit alpha equals, so the first pixel always fetches
        // its entry.
        if (dA != lastAlpha)
        {
            e = t.entry[(alpha << 8) | dA];
            lastAlpha = dA;
        }
        // Same result as Blend::CompositeOver with a fixed source, using the cached entry.
        d[i] = Blend::Mix(d[i], argb, e >> 8, e & 0xFF);
    }
}

// Black adds nothing, so such pixels are skipped.
template <typename Op> void AddRow(uint32_t* d, const uint32_t* s, int n, Op op)
{
    // Only the colour bits are tested, so a black pixel is skipped whatever its alpha.
    for (int i = 0; i < n; ++i)
        if ((s[i] & 0xFFFFFF) != 0)
            d[i] = op(d[i], s[i]);
}

void AddPlain(uint32_t* d, const uint32_t* s, int n)
{
    const Blend::SaturationTable& sat = Blend::GetSaturationTable();
    AddRow(d, s, n, [&sat](uint32_t dp, uint32_t sp) { return Blend::AddPlain(dp, sp, sat); });
}

void AddAlpha(uint32_t* d, const uint32_t* s, int n)
{
    const Blend::SaturationTable& sat = Blend::GetSaturationTable();
    AddRow(d, s, n, [&sat](uint32_t dp, uint32_t sp) { return Blend::AddAlpha(dp, sp, sat); });
}

// k carries the per-channel factors the header calls kC, not the raw colour.
void AddModulated(uint32_t* d, const uint32_t* s, int n, const BlitColor& k)
{
    const Blend::SaturationTable& sat = Blend::GetSaturationTable();
    AddRow(d, s, n,
           [&](uint32_t dp, uint32_t sp) { return Blend::AddModulated(dp, sp, k.r, k.g, k.b, sat); });
}

void AddAlphaModulated(uint32_t* d, const uint32_t* s, int n, const BlitColor& k)
{
    const Blend::SaturationTable& sat = Blend::GetSaturationTable();
    AddRow(d, s, n,
           [&](uint32_t dp, uint32_t sp) { return Blend::AddAlphaModulated(dp, sp, k.r, k.g, k.b, sat); });
}

// The resampler and the rotated draw keep their own scalar loops, so those entries stay null.
const BlitKernels kScalar = {.overOpaque = OverOpaque,
                             .compositeOver = CompositeOver,
                             .compositeOverModulated = CompositeOverModulated,
                             .fillOver = FillOver,
                             .addPlain = AddPlain,
                             .addAlpha = AddAlpha,
                             .addModulated = AddModulated,
                             .addAlphaModulated = AddAlphaModulated,
                             .resampleRow = nullptr,
                             .resamplePairs = nullptr,
                             .rotatedRow = nullptr,
                             .surfaceOver32 = nullptr,
                             .surfaceOver16 = nullptr,
                             .surfaceAdd32 = nullptr,
                             .surfaceAdd16 = nullptr,
                             .surfaceOverModulated32 = nullptr,
                             .surfaceFillBlend32 = nullptr,
                             .surfaceFillAdd32 = nullptr,
                             .resampleColumn = nullptr};

// [SECTION] Choice

const BlitKernels* Avx2BlitKernels()
{
#if defined(__x86_64__)
    // The static makes the CPU query run once; __builtin_cpu_init is called first so the query
    // also works during static initialisation.
    static const bool supported = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return supported ? Avx2BlitKernelTable() : nullptr;
#else
    // Off x86-64 no CPU check is made; availability is whatever the table function returns.
    return Avx2BlitKernelTable();
#endif
}

// Null means the level cannot be used here; the scalar table is always present.
const BlitKernels* KernelsOf(BlitLevel level)
{
    switch (level)
    {
    case BlitLevel::Scalar:
        return &kScalar;
    case BlitLevel::Sse2:
        return Sse2BlitKernels();
    case BlitLevel::Avx2:
        return Avx2BlitKernels();
    }
    // Reached only for values outside the enumerators.
    return nullptr;
}

BlitLevel DetectBest()
{
    // Tried fastest first, so the first level with a table wins; scalar is the fallback.
    for (BlitLevel level : {BlitLevel::Avx2, BlitLevel::Sse2})
        if (KernelsOf(level))
            return level;
    return BlitLevel::Scalar;
}

// Table and level are separate atomics; SetBlitLevel writes the table before the level.
struct Current
{
    std::atomic<const BlitKernels*> kernels;
    std::atomic<BlitLevel> level;
    Current()
    {
        const BlitLevel best = DetectBest();
        level.store(best);
        kernels.store(KernelsOf(best));
    }
};

Current& GetCurrent()
{
    // Built on the first call to any accessor; function-local static initialisation is
    // thread-safe.
    static Current current;
    return current;
}

} // namespace

const BlitKernels& ActiveBlitKernels()
{
    // The pointer is never null: the constructor and SetBlitLevel store only non-null tables.
    return *GetCurrent().kernels.load(std::memory_order_relaxed);
}

BlitLevel GetBlitLevel()
{
    return GetCurrent().level.load();
}

BlitLevel BestBlitLevel()
{
    // Cached apart from Current, so it still reports the detected best after SetBlitLevel changes
    // the active level.
    static const BlitLevel best = DetectBest();
    return best;
}

std::vector<BlitLevel> AvailableBlitLevels()
{
    std::vector<BlitLevel> levels;
    // Listed from slowest to fastest; scalar is always included.
    for (BlitLevel level : {BlitLevel::Scalar, BlitLevel::Sse2, BlitLevel::Avx2})
        if (KernelsOf(level))
            levels.push_back(level);
    return levels;
}

bool SetBlitLevel(BlitLevel level)
{
    const BlitKernels* kernels = KernelsOf(level);
    // An unavailable level is rejected and the active level stays as it was.
    if (!kernels)
        return false;
    GetCurrent().kernels.store(kernels);
    GetCurrent().level.store(level);
    return true;
}

const char* BlitLevelName(BlitLevel level)
{
    switch (level)
    {
    case BlitLevel::Scalar:
        return "scalar";
    case BlitLevel::Sse2:
        return "sse2";
    case BlitLevel::Avx2:
        return "avx2";
    }
    // Fallback for values outside the enumerators.
    return "?";
}

} // namespace Vexo
