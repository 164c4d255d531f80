#pragma once

// Row kernels of the software blitter and their run-time choice. Each kernel works on one run
// of pixels; the scalar set is the reference (it calls the per-pixel functions of Blend.h) and
// the vector sets give exactly the same pixels. The best level the processor has is chosen on
// first use; SetBlitLevel forces another one (tests run every level the machine has).

#include <cstdint>
#include <vector>

namespace Vexo
{

enum class BlitLevel
{
    Scalar,
    Sse2,
    Avx2,
};

// Colour factors of the modulated kernels, each 0..255.
struct BlitColor
{
    uint32_t a, r, g, b;
};

// Horizontal taps of the filtered stretch on two neighbouring pixels per column: column j sums
// line[first[j]] * weightFirst[4j + c] and line[first[j] + 1] * weightSecond[4j + c] per
// channel c (the weights repeated over the four channels). Both pixels lie inside the line; a
// single tap has the other weight 0.
struct ResamplePairs
{
    const int* first;
    const uint16_t* weightFirst;
    const uint16_t* weightSecond;
    int count;
};

struct BlitKernels
{
    // d = BlendOverOpaque(d, s): translucent source over an opaque destination.
    void (*overOpaque)(uint32_t* d, const uint32_t* s, int n);
    // d = CompositeOver(d, s) wherever s is not fully transparent.
    void (*compositeOver)(uint32_t* d, const uint32_t* s, int n);
    // d = CompositeOverModulated(d, s, a) with a = sA * c.a / 255, wherever a is not 0.
    void (*compositeOverModulated)(uint32_t* d, const uint32_t* s, int n, const BlitColor& c);
    // d = CompositeOver(d, argb) for a colour with alpha 1..254.
    void (*fillOver)(uint32_t* d, int n, uint32_t argb);
    // The additive blends of Blend.h; k holds the colour already scaled by its alpha.
    void (*addPlain)(uint32_t* d, const uint32_t* s, int n);
    void (*addAlpha)(uint32_t* d, const uint32_t* s, int n);
    void (*addModulated)(uint32_t* d, const uint32_t* s, int n, const BlitColor& k);
    void (*addAlphaModulated)(uint32_t* d, const uint32_t* s, int n, const BlitColor& k);
    // The filtered stretch's two passes on 16-bit horizontal sums kept in pixel byte order
    // (blue, green, red, alpha). Null in the scalar set, whose resampler keeps its own loops.
    // Horizontal: out[4j + c] = sum over the taps of column j of channel c * weight.
    void (*resampleRow)(const uint32_t* line, const int* start, const int* index, const uint32_t* weight,
                        int count, uint16_t* out);
    // The horizontal pass when no column has more than two taps (see ResamplePairs).
    void (*resamplePairs)(const uint32_t* line, const ResamplePairs& pairs, uint16_t* out);
    // One row of a rotated or sub-pixel draw, white, normal mode: pixel k samples the 2 x 2
    // window at (u + k du, v + k dv) (16.16, relative to `src`, every window inside the source)
    // and covers d[k] as the scalar rotated draw does. Null in the scalar set.
    void (*rotatedRow)(uint32_t* d, int count, const uint32_t* src, int srcStride, int32_t u, int32_t v,
                       int32_t du, int32_t dv);
    // Display surfaces: S from the premultiplied native copy (alpha in bits 24-31),
    // d = S's colour + each channel of d times (256 - A), shifted down by 8 and masked, as the
    // scalar surface blend. 32 bits: colour masks the three low bytes (the top byte of d is
    // dropped), and S with alpha 0 leaves d alone. 16 bits: the three channel masks given, A
    // 1..255. Null in the scalar set.
    void (*surfaceOver32)(uint32_t* d, const uint32_t* s, int n);
    void (*surfaceOver16)(uint16_t* d, const uint32_t* s, int n, const uint16_t* masks);
    // Additive on display surfaces, as the scalar surface add: each channel
    // min(dC + (sC * k[channel] >> 8), max). 32 bits: k given per byte of the pixel (blue,
    // green, red), the top byte of d dropped, black S leaving d alone. 16 bits: the channels'
    // masks, shifts and factors.
    void (*surfaceAdd32)(uint32_t* d, const uint32_t* s, int n, const uint32_t* kPerByte);
    void (*surfaceAdd16)(uint16_t* d, const uint32_t* s, int n, const uint16_t* masks, const int* shifts,
                         const uint32_t* k);
    // Normal with a colour on 32-bit surfaces with byte channels, as the scalar surface blend:
    // pixels of S with alpha 0 leave d alone; the others give each channel
    // ((dC * e + sC * k) >> 8) & 255 with e = 256 - sA * cA / 255 (0 where both are 255) and
    // k given per byte of the pixel; the top byte of d is dropped. Null in the scalar set.
    void (*surfaceOverModulated32)(uint32_t* d, const uint32_t* s, int n, uint32_t cA,
                                   const uint32_t* kPerByte);
    // Fills of display surfaces whose channels are the three low bytes (the top byte of d is
    // dropped), as the scalar surface fills: blended, value + each channel of d times inv
    // (at most 256) shifted down by 8; additive, each channel min(dC + k, 255) with k given per byte
    // of the pixel. Null in the scalar set.
    void (*surfaceFillBlend32)(uint32_t* d, int n, uint32_t inv, uint32_t value);
    void (*surfaceFillAdd32)(uint32_t* d, int n, uint32_t addPerByte);
    // Vertical: pixel j from sum over taps t of rows[t][4j + c] * weights[t], shifted down by 16.
    void (*resampleColumn)(const uint16_t* const* rows, const uint32_t* weights, int taps, int count,
                           uint32_t* out);
};

// The kernels of the current level.
const BlitKernels& ActiveBlitKernels();

BlitLevel GetBlitLevel();
// The best level this processor runs.
BlitLevel BestBlitLevel();
// Every level this processor runs, scalar first.
std::vector<BlitLevel> AvailableBlitLevels();
// Switches every later blit to `level`; false (and nothing changed) if the processor lacks it.
bool SetBlitLevel(BlitLevel level);

const char* BlitLevelName(BlitLevel level);

} // namespace Vexo
