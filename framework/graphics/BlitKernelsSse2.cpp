// The SSE2 row kernels: four pixels per vector. SSE2 is part of every x86-64 processor.

#include "framework/graphics/BlitKernels.h"

#if defined(__x86_64__) && defined(__SSE2__)

#include <emmintrin.h>

namespace Vexo
{
namespace
{

using Vec = __m128i;
// Four 32-bit pixels per 128-bit vector.
constexpr int kLanes = 4;

inline Vec Load(const uint32_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const Vec*>(p));
}
inline void Store(uint32_t* p, Vec v)
{
    _mm_storeu_si128(reinterpret_cast<Vec*>(p), v);
}
inline Vec Zero()
{
    return _mm_setzero_si128();
}
inline Vec Set32(uint32_t x)
{
    return _mm_set1_epi32(int(x));
}
inline Vec Set16(uint16_t x)
{
    return _mm_set1_epi16(short(x));
}
inline Vec Set16x4(uint16_t b, uint16_t g, uint16_t r, uint16_t a)
{
    // _mm_set_epi16 lists the highest lane first, so lane 0 gets b. Two pixels then hold blue,
    // green, red, alpha in pixel byte order.
    return _mm_set_epi16(short(a), short(r), short(g), short(b), short(a), short(r), short(g), short(b));
}
inline Vec And(Vec a, Vec b)
{
    return _mm_and_si128(a, b);
}
inline Vec Or(Vec a, Vec b)
{
    return _mm_or_si128(a, b);
}
inline Vec AndNot(Vec mask, Vec b)
{
    return _mm_andnot_si128(mask, b);
}
inline Vec Add16(Vec a, Vec b)
{
    return _mm_add_epi16(a, b);
}
inline Vec Sub16(Vec a, Vec b)
{
    return _mm_sub_epi16(a, b);
}
inline Vec Mullo16(Vec a, Vec b)
{
    return _mm_mullo_epi16(a, b);
}
inline Vec Mulhi16(Vec a, Vec b)
{
    // The unsigned high half of each 16 x 16-bit product.
    return _mm_mulhi_epu16(a, b);
}
inline Vec Add32(Vec a, Vec b)
{
    return _mm_add_epi32(a, b);
}
inline Vec Sub32(Vec a, Vec b)
{
    return _mm_sub_epi32(a, b);
}
template <int N> inline Vec Srli16(Vec v)
{
    return _mm_srli_epi16(v, N);
}
template <int N> inline Vec Srli32(Vec v)
{
    return _mm_srli_epi32(v, N);
}
template <int N> inline Vec Slli32(Vec v)
{
    return _mm_slli_epi32(v, N);
}
inline Vec CmpEq16(Vec a, Vec b)
{
    return _mm_cmpeq_epi16(a, b);
}
inline Vec CmpEq32(Vec a, Vec b)
{
    return _mm_cmpeq_epi32(a, b);
}
inline bool AllSet(Vec mask)
{
    // movemask gives one bit per byte, so all 16 bytes set gives 0xFFFF.
    return _mm_movemask_epi8(mask) == 0xFFFF;
}
inline Vec UnpackLo8(Vec v)
{
    return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}
inline Vec UnpackHi8(Vec v)
{
    return _mm_unpackhi_epi8(v, _mm_setzero_si128());
}
inline Vec UnpackLo32(Vec a, Vec b)
{
    return _mm_unpacklo_epi32(a, b);
}
inline Vec UnpackHi32(Vec a, Vec b)
{
    return _mm_unpackhi_epi32(a, b);
}
inline Vec PackUs16(Vec lo, Vec hi)
{
    return _mm_packus_epi16(lo, hi);
}
inline Vec UnpackLo16(Vec a, Vec b)
{
    return _mm_unpacklo_epi16(a, b);
}
inline Vec UnpackHi16(Vec a, Vec b)
{
    return _mm_unpackhi_epi16(a, b);
}
inline Vec UnpackLo64(Vec a, Vec b)
{
    return _mm_unpacklo_epi64(a, b);
}
inline Vec UnpackHi64(Vec a, Vec b)
{
    return _mm_unpackhi_epi64(a, b);
}
inline Vec PackS32(Vec lo, Vec hi)
{
    return _mm_packs_epi32(lo, hi);
}
// Packs 16-bit lanes to bytes keeping the order of the pixels.
inline Vec PackUs16InOrder(Vec lo, Vec hi)
{
    // A single 128-bit pack already puts lo's bytes before hi's. No lane permute is needed, unlike
    // the AVX2 version.
    return _mm_packus_epi16(lo, hi);
}
inline Vec CmpGt32(Vec a, Vec b)
{
    return _mm_cmpgt_epi32(a, b);
}
template <int Imm> inline Vec Shuffle32(Vec v)
{
    return _mm_shuffle_epi32(v, Imm);
}
template <int N> inline Vec Slli16(Vec v)
{
    return _mm_slli_epi16(v, N);
}
// The low 16 bits of each 32-bit lane, lo's lanes first.
inline Vec Narrow32To16(Vec lo, Vec hi)
{
    // SSE2 has only a signed 32-to-16 pack. Shifting left 16 and then arithmetically right 16
    // sign-extends the low half, so the saturating pack returns it unchanged. Example: 0x0001FFFF
    // becomes -1, which packs to 0xFFFF.
    return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(lo, 16), 16),
                           _mm_srai_epi32(_mm_slli_epi32(hi, 16), 16));
}
inline Vec AddSaturate16(Vec a, Vec b)
{
    return _mm_adds_epu16(a, b);
}
inline Vec SubSaturate16(Vec a, Vec b)
{
    return _mm_subs_epu16(a, b);
}
// Shifts of 16-bit lanes by a count known only at run time.
inline Vec ShiftCount(int n)
{
    // The count sits in the low 32 bits with the rest zero. A count of 16 or more clears every
    // lane.
    return _mm_cvtsi32_si128(n);
}
inline Vec ShiftLeft16(Vec v, Vec count)
{
    return _mm_sll_epi16(v, count);
}
inline Vec ShiftRight16(Vec v, Vec count)
{
    return _mm_srl_epi16(v, count);
}
inline Vec AddSaturate8(Vec a, Vec b)
{
    return _mm_adds_epu8(a, b);
}
inline Vec Sub8(Vec a, Vec b)
{
    return _mm_sub_epi8(a, b);
}
inline Vec Max8(Vec a, Vec b)
{
    return _mm_max_epu8(a, b);
}
inline Vec CmpEq8(Vec a, Vec b)
{
    return _mm_cmpeq_epi8(a, b);
}
inline __m128 ToFloat(Vec v)
{
    return _mm_cvtepi32_ps(v);
}
inline __m128 DivFloat(__m128 a, __m128 b)
{
    return _mm_div_ps(a, b);
}
inline Vec Truncate(__m128 v)
{
    return _mm_cvttps_epi32(v);
}

// The 2 x 2 windows of pixels k .. k + n - 1 of a rotated row and their odd fractions; lanes
// past n repeat the last window (their results are not stored).
inline void LoadWindows(const uint32_t* src, int stride, int32_t u, int32_t v, int32_t du, int32_t dv, int k,
                        int n, Vec p[4], Vec& fx, Vec& fy)
{
    // SSE2 has no gather, so each lane's window is read in a scalar loop and then loaded as
    // vectors.
    alignas(16) uint32_t window[4][kLanes];
    alignas(16) uint32_t fu[kLanes], fv[kLanes];
    for (int l = 0; l < kLanes; ++l)
    {
        // Lanes past n read the last real pixel's window, so no read leaves the source.
        const int at = l < n ? l : n - 1;
        const int32_t uu = u + (k + at) * du;
        const int32_t vv = v + (k + at) * dv;
        // The row offset is worked out in size_t so that stride times row does not overflow int.
        // Every window must lie inside the source.
        const uint32_t* top = src + size_t(vv >> 16) * size_t(stride) + (uu >> 16);
        window[0][l] = top[0];
        window[1][l] = top[1];
        window[2][l] = top[stride];
        window[3][l] = top[stride + 1];
        // The low bit of the 16-bit fraction is forced to 1, as in the AVX2 kernels, so both sets
        // give the same pixels. Examples: 0x8000 becomes 0x8001, and 0 becomes 1.
        fu[l] = uint32_t((uu & 0xFFFE) | 1);
        fv[l] = uint32_t((vv & 0xFFFE) | 1);
    }
    for (int i = 0; i < 4; ++i)
        p[i] = Load(window[i]);
    fx = Load(fu);
    fy = Load(fv);
}

// Pixels index[k] and index[k] + 1 of a row for the kLanes / 2 columns k, each pair in one
// 64-bit lane.
inline Vec GatherPairs(const uint32_t* line, const int* index)
{
    // Each 8-byte load takes pixels index[c] and index[c] + 1 of the line, so both must lie inside
    // it.
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + index[0])),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + index[1])));
}

#include "framework/graphics/BlitKernelsX86.inl"

} // namespace

// The table of the kernels included above.
const BlitKernels* Sse2BlitKernels()
{
    return &kKernels;
}

} // namespace Vexo

#else

namespace Vexo
{
const BlitKernels* Sse2BlitKernels()
{
    // Null when not built for x86-64 with SSE2; callers must check the pointer before using it.
    return nullptr;
}
} // namespace Vexo

#endif
