// The AVX2 row kernels: eight pixels per vector. This file alone is compiled for AVX2; the
// kernels are used only when the processor reports AVX2 (see BlitKernels.cpp).

#include "framework/graphics/BlitKernels.h"

#if defined(__x86_64__) && defined(__AVX2__)

#include <immintrin.h>

namespace Vexo
{
namespace
{

using Vec = __m256i;
constexpr int kLanes = 8;

inline Vec Load(const uint32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p));
}
inline void Store(uint32_t* p, Vec v)
{
    _mm256_storeu_si256(reinterpret_cast<Vec*>(p), v);
}
inline Vec Zero()
{
    return _mm256_setzero_si256();
}
inline Vec Set32(uint32_t x)
{
    return _mm256_set1_epi32(int(x));
}
inline Vec Set16(uint16_t x)
{
    return _mm256_set1_epi16(short(x));
}
inline Vec Set16x4(uint16_t b, uint16_t g, uint16_t r, uint16_t a)
{
    return _mm256_set_epi16(short(a), short(r), short(g), short(b), short(a), short(r), short(g), short(b),
                            short(a), short(r), short(g), short(b), short(a), short(r), short(g), short(b));
}
inline Vec And(Vec a, Vec b)
{
    return _mm256_and_si256(a, b);
}
inline Vec Or(Vec a, Vec b)
{
    return _mm256_or_si256(a, b);
}
inline Vec AndNot(Vec mask, Vec b)
{
    return _mm256_andnot_si256(mask, b);
}
inline Vec Add16(Vec a, Vec b)
{
    return _mm256_add_epi16(a, b);
}
inline Vec Sub16(Vec a, Vec b)
{
    return _mm256_sub_epi16(a, b);
}
inline Vec Mullo16(Vec a, Vec b)
{
    return _mm256_mullo_epi16(a, b);
}
inline Vec Mulhi16(Vec a, Vec b)
{
    return _mm256_mulhi_epu16(a, b);
}
inline Vec Add32(Vec a, Vec b)
{
    return _mm256_add_epi32(a, b);
}
inline Vec Sub32(Vec a, Vec b)
{
    return _mm256_sub_epi32(a, b);
}
template <int N> inline Vec Srli16(Vec v)
{
    return _mm256_srli_epi16(v, N);
}
template <int N> inline Vec Srli32(Vec v)
{
    return _mm256_srli_epi32(v, N);
}
template <int N> inline Vec Slli32(Vec v)
{
    return _mm256_slli_epi32(v, N);
}
inline Vec CmpEq16(Vec a, Vec b)
{
    return _mm256_cmpeq_epi16(a, b);
}
inline Vec CmpEq32(Vec a, Vec b)
{
    return _mm256_cmpeq_epi32(a, b);
}
inline bool AllSet(Vec mask)
{
    return _mm256_movemask_epi8(mask) == -1;
}
inline Vec UnpackLo8(Vec v)
{
    return _mm256_unpacklo_epi8(v, _mm256_setzero_si256());
}
inline Vec UnpackHi8(Vec v)
{
    return _mm256_unpackhi_epi8(v, _mm256_setzero_si256());
}
inline Vec UnpackLo32(Vec a, Vec b)
{
    return _mm256_unpacklo_epi32(a, b);
}
inline Vec UnpackHi32(Vec a, Vec b)
{
    return _mm256_unpackhi_epi32(a, b);
}
inline Vec PackUs16(Vec lo, Vec hi)
{
    return _mm256_packus_epi16(lo, hi);
}
inline Vec UnpackLo16(Vec a, Vec b)
{
    return _mm256_unpacklo_epi16(a, b);
}
inline Vec UnpackHi16(Vec a, Vec b)
{
    return _mm256_unpackhi_epi16(a, b);
}
inline Vec UnpackLo64(Vec a, Vec b)
{
    return _mm256_unpacklo_epi64(a, b);
}
inline Vec UnpackHi64(Vec a, Vec b)
{
    return _mm256_unpackhi_epi64(a, b);
}
inline Vec PackS32(Vec lo, Vec hi)
{
    return _mm256_packs_epi32(lo, hi);
}
// Packs 16-bit lanes to bytes keeping the order of the pixels (the pack works per 128-bit half).
inline Vec PackUs16InOrder(Vec lo, Vec hi)
{
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8);
}
inline Vec CmpGt32(Vec a, Vec b)
{
    return _mm256_cmpgt_epi32(a, b);
}
template <int Imm> inline Vec Shuffle32(Vec v)
{
    return _mm256_shuffle_epi32(v, Imm);
}
template <int N> inline Vec Slli16(Vec v)
{
    return _mm256_slli_epi16(v, N);
}
// The low 16 bits of each 32-bit lane, lo's lanes first.
inline Vec Narrow32To16(Vec lo, Vec hi)
{
    const Vec mask = _mm256_set1_epi32(0xFFFF);
    return _mm256_permute4x64_epi64(
        _mm256_packus_epi32(_mm256_and_si256(lo, mask), _mm256_and_si256(hi, mask)), 0xD8);
}
inline Vec AddSaturate16(Vec a, Vec b)
{
    return _mm256_adds_epu16(a, b);
}
inline Vec SubSaturate16(Vec a, Vec b)
{
    return _mm256_subs_epu16(a, b);
}
// Shifts of 16-bit lanes by a count known only at run time (the count in the low 64 bits).
inline Vec ShiftCount(int n)
{
    return _mm256_castsi128_si256(_mm_cvtsi32_si128(n));
}
inline Vec ShiftLeft16(Vec v, Vec count)
{
    return _mm256_sll_epi16(v, _mm256_castsi256_si128(count));
}
inline Vec ShiftRight16(Vec v, Vec count)
{
    return _mm256_srl_epi16(v, _mm256_castsi256_si128(count));
}
inline Vec AddSaturate8(Vec a, Vec b)
{
    return _mm256_adds_epu8(a, b);
}
inline Vec Sub8(Vec a, Vec b)
{
    return _mm256_sub_epi8(a, b);
}
inline Vec Max8(Vec a, Vec b)
{
    return _mm256_max_epu8(a, b);
}
inline Vec CmpEq8(Vec a, Vec b)
{
    return _mm256_cmpeq_epi8(a, b);
}
inline __m256 ToFloat(Vec v)
{
    return _mm256_cvtepi32_ps(v);
}
inline __m256 DivFloat(__m256 a, __m256 b)
{
    return _mm256_div_ps(a, b);
}
inline Vec Truncate(__m256 v)
{
    return _mm256_cvttps_epi32(v);
}

// The 2 x 2 windows of pixels k .. k + n - 1 of a rotated row, gathered, and their odd
// fractions; lanes past n repeat the last window (their results are not stored). The offsets
// fit 32 bits: the caller keeps the source under 2^31 pixels.
inline void LoadWindows(const uint32_t* src, int stride, int32_t u, int32_t v, int32_t du, int32_t dv, int k,
                        int n, Vec p[4], Vec& fx, Vec& fy)
{
    const Vec lane = _mm256_min_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(n - 1));
    const Vec at = _mm256_add_epi32(_mm256_set1_epi32(k), lane);
    const Vec U = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(at, _mm256_set1_epi32(du)));
    const Vec V = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(at, _mm256_set1_epi32(dv)));
    const Vec offset = _mm256_add_epi32(
        _mm256_mullo_epi32(_mm256_srai_epi32(V, 16), _mm256_set1_epi32(stride)), _mm256_srai_epi32(U, 16));
    const int* base = reinterpret_cast<const int*>(src);
    p[0] = _mm256_i32gather_epi32(base, offset, 4);
    p[1] = _mm256_i32gather_epi32(base + 1, offset, 4);
    p[2] = _mm256_i32gather_epi32(base + stride, offset, 4);
    p[3] = _mm256_i32gather_epi32(base + stride + 1, offset, 4);
    const Vec fraction = _mm256_set1_epi32(0xFFFE);
    const Vec one = _mm256_set1_epi32(1);
    fx = _mm256_or_si256(_mm256_and_si256(U, fraction), one);
    fy = _mm256_or_si256(_mm256_and_si256(V, fraction), one);
}

// Pixels index[k] and index[k] + 1 of a row for the kLanes / 2 columns k, each pair in one
// 64-bit lane.
inline Vec GatherPairs(const uint32_t* line, const int* index)
{
    const auto pair = [line](int i) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + i)); };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(pair(index[0]), pair(index[1]))),
                                   _mm_unpacklo_epi64(pair(index[2]), pair(index[3])), 1);
}

#include "framework/graphics/BlitKernelsX86.inl"

} // namespace

// Only the table's address is taken here; the processor check is made by the caller, in code
// built for every x86-64.
const BlitKernels* Avx2BlitKernelTable()
{
    return &kKernels;
}

} // namespace Vexo

#else

namespace Vexo
{
const BlitKernels* Avx2BlitKernelTable()
{
    return nullptr;
}
} // namespace Vexo

#endif
