// Vector row kernels, written once over a small set of primitives. The including file defines
// Vec, kLanes (pixels per Vec) and the primitives for its instruction set, then includes this
// file inside its own namespace. Every kernel gives exactly the pixels of the scalar reference:
// products are taken in 16-bit lanes, where none of them overflows, and the one division (the
// compositing weight) is done in single precision, which is exact for the ranges involved.
//
// 16-bit lanes hold the channels of a pixel in memory order: blue, green, red, alpha.

// [SECTION] Helpers

inline Vec Select(Vec mask, Vec a, Vec b)
{
    return Or(And(mask, a), AndNot(mask, b));
}

// Per-pixel values in 32-bit lanes spread over the four 16-bit channel lanes of each pixel of
// the low (high) half, matching UnpackLo8 (UnpackHi8).
inline Vec SpreadLo(Vec v32)
{
    const Vec w = Or(v32, Slli32<16>(v32));
    return UnpackLo32(w, w);
}

inline Vec SpreadHi(Vec v32)
{
    const Vec w = Or(v32, Slli32<16>(v32));
    return UnpackHi32(w, w);
}

// Blue floors each product where red and green floor their sum: dropping the low byte of the
// blue products before adding, (x & ~255) + (y & ~255) >> 8 = (x >> 8) + (y >> 8), lets one
// shift serve every channel.
inline Vec KeepBlueHighByte()
{
    return Set16x4(0xFF00, 0xFFFF, 0xFFFF, 0xFFFF);
}

inline Vec DropBlue()
{
    return Set16x4(0, 0xFFFF, 0xFFFF, 0xFFFF);
}

// x / 255 for 0 <= x <= 65025 in 32-bit lanes.
inline Vec Div255(Vec x)
{
    return Srli32<8>(Add32(Add32(x, Set32(1)), Srli32<8>(x)));
}

// Compositing weights of source alpha sa over destination alpha da (32-bit lanes): the new
// alpha, and the source weight sa * 255 / newA. A transparent source gets weight 0 and the
// destination's own alpha, so mixing with these weights leaves the destination unchanged, as
// the scalar blits do by skipping it.
struct Weights
{
    Vec m;
    Vec newA;
};

inline Weights OverWeights(Vec sa, Vec da)
{
    Weights w;
    w.newA = Add32(da, Div255(Mullo16(Sub32(Set32(255), da), sa)));
    // Both alphas 0 give newA 0: dividing by 1 instead gives the weight 0 that leaves the
    // destination as it is.
    const Vec divisor = Sub32(w.newA, CmpEq32(w.newA, Zero()));
    w.m = Truncate(DivFloat(ToFloat(Mullo16(sa, Set32(255))), ToFloat(divisor)));
    return w;
}

// OverWeights with two common cases spared the division: over an opaque destination the new
// alpha is 255 and the weight sa itself; an opaque source gets 255 and 255 whatever lies below.
inline Weights OverWeightsFast(Vec sa, Vec da)
{
    const Vec full = Set32(255);
    if (AllSet(CmpEq32(da, full)))
        return Weights{sa, full};
    if (AllSet(CmpEq32(sa, full)))
        return Weights{full, full};
    return OverWeights(sa, da);
}

inline Vec Repack(Vec lo, Vec hi, Vec alpha32)
{
    return Or(And(PackUs16(lo, hi), Set32(0x00FFFFFF)), Slli32<24>(alpha32));
}

// Mix without widening: blue and red stay in the 16-bit halves of each pixel's lane (mask
// 0x00FF00FF), green and alpha likewise after a shift by 8, and the weight is repeated in both
// halves. Blue drops its products' low bytes (see KeepBlueHighByte), red and green floor the sum.
inline Vec Mix(Vec d, Vec s, Vec w32, Vec alpha32)
{
    const Vec w16 = Or(w32, Slli32<16>(w32));
    const Vec iw16 = Sub16(Set16(256), w16);
    const Vec redBlue = Set32(0x00FF00FF);
    const Vec keep = Set32(0xFFFFFF00);
    const Vec rb =
        Srli16<8>(Add16(And(Mullo16(And(d, redBlue), iw16), keep), And(Mullo16(And(s, redBlue), w16), keep)));
    const Vec ag = Add16(Mullo16(Srli16<8>(d), iw16), Mullo16(Srli16<8>(s), w16));
    return Or(Or(rb, And(ag, Set32(0x0000FF00))), Slli32<24>(alpha32));
}

// Mix(d, s, 255, 255), an opaque source over anything, in bytes: red and green
// (d + 255 s) >> 8 = s - (s > d), blue (255 s) >> 8 = s - (s > 0), alpha 255.
inline Vec MixOpaque(Vec d, Vec s)
{
    const Vec below = And(d, Set32(0x00FFFF00));
    const Vec notAbove = CmpEq8(Max8(s, below), below);
    return Or(Sub8(s, AndNot(notAbove, Set32(0x00010101))), Set32(0xFF000000));
}

// The modulated mix on one half: q = s * m, then red and green
// (q * c + (d * (256 - m) << 8)) >> 16, blue (q * c >> 16) + (d * (256 - m) >> 8); with
// q * c = high << 16 | low the first is high + ((low >> 8) + d * (256 - m)) >> 8.
inline Vec MixModulatedHalf(Vec d16, Vec s16, Vec m16, Vec c16)
{
    const Vec q = Mullo16(s16, m16);
    const Vec high = Mulhi16(q, c16);
    const Vec low = Mullo16(q, c16);
    const Vec y = Mullo16(d16, Sub16(Set16(256), m16));
    // Blue: without the low part of q * c the sum gives (y >> 8).
    return Add16(high, Srli16<8>(Add16(And(Srli16<8>(low), DropBlue()), y)));
}

// Runs `op(Vec d, Vec s) -> Vec` over a row; the last partial vector goes through a copy.
template <typename Op> inline void ForEachVector(uint32_t* d, const uint32_t* s, int n, Op op)
{
    int i = 0;
    for (; i + kLanes <= n; i += kLanes)
        Store(d + i, op(Load(d + i), Load(s + i)));
    if (i < n)
    {
        alignas(32) uint32_t dt[kLanes] = {};
        alignas(32) uint32_t st[kLanes] = {};
        const int rest = n - i;
        for (int k = 0; k < rest; ++k)
        {
            dt[k] = d[i + k];
            st[k] = s[i + k];
        }
        Store(dt, op(Load(dt), Load(st)));
        for (int k = 0; k < rest; ++k)
            d[i + k] = dt[k];
    }
}

// Runs `op(Vec d) -> Vec` over a row of destination pixels alone.
template <typename Op> inline void ForEachVectorOf(uint32_t* d, int n, Op op)
{
    int i = 0;
    for (; i + kLanes <= n; i += kLanes)
        Store(d + i, op(Load(d + i)));
    if (i < n)
    {
        alignas(32) uint32_t dt[kLanes] = {};
        const int rest = n - i;
        for (int k = 0; k < rest; ++k)
            dt[k] = d[i + k];
        Store(dt, op(Load(dt)));
        for (int k = 0; k < rest; ++k)
            d[i + k] = dt[k];
    }
}

// [SECTION] Normal blends

void OverOpaque(uint32_t* d, const uint32_t* s, int n)
{
    ForEachVector(d, s, n, [](Vec dv, Vec sv) { return Mix(dv, sv, Srli32<24>(sv), Set32(255)); });
}

inline Vec CompositeOverVec(Vec dv, Vec sv)
{
    const Vec sa = Srli32<24>(sv);
    const Vec skip = CmpEq32(sa, Zero());
    if (AllSet(skip))
        return dv;
    if (AllSet(CmpEq32(sa, Set32(255))))
        return MixOpaque(dv, sv);
    const Weights w = OverWeightsFast(sa, Srli32<24>(dv));
    return Mix(dv, sv, w.m, w.newA);
}

void CompositeOver(uint32_t* d, const uint32_t* s, int n)
{
    ForEachVector(d, s, n, CompositeOverVec);
}

// The fill's source terms for one set of weights: only the destination products change.
struct FillTerms
{
    Vec inverse[2]; // 256 - m, low and high half
    Vec source[2];  // s * m
    Vec alpha;

    FillTerms(Vec sv, const Weights& w)
    {
        const Vec m[2] = {SpreadLo(w.m), SpreadHi(w.m)};
        const Vec s16[2] = {UnpackLo8(sv), UnpackHi8(sv)};
        for (int h = 0; h < 2; ++h)
        {
            inverse[h] = Sub16(Set16(256), m[h]);
            source[h] = And(Mullo16(s16[h], m[h]), KeepBlueHighByte());
        }
        alpha = w.newA;
    }

    Vec Half(Vec d16, int h) const
    {
        const Vec x = And(Mullo16(d16, inverse[h]), KeepBlueHighByte());
        return Srli16<8>(Add16(x, source[h]));
    }

    Vec Apply(Vec dv) const { return Repack(Half(UnpackLo8(dv), 0), Half(UnpackHi8(dv), 1), alpha); }
};

void FillOver(uint32_t* d, int n, uint32_t argb)
{
    const Vec sv = Set32(argb);
    const Vec sa = Set32(argb >> 24);
    // The weights depend only on the destination alpha, which rarely changes along a row.
    Vec lastDa = Set32(255);
    FillTerms terms(sv, OverWeights(sa, lastDa));
    ForEachVectorOf(d, n,
                    [&](Vec dv)
                    {
                        const Vec da = Srli32<24>(dv);
                        if (!AllSet(CmpEq32(da, lastDa)))
                        {
                            lastDa = da;
                            terms = FillTerms(sv, OverWeights(sa, da));
                        }
                        return terms.Apply(dv);
                    });
}

void CompositeOverModulated(uint32_t* d, const uint32_t* s, int n, const BlitColor& c)
{
    const Vec cA = Set32(c.a);
    const Vec c16 = Set16x4(uint16_t(c.b), uint16_t(c.g), uint16_t(c.r), 0);
    ForEachVector(d, s, n,
                  [&](Vec dv, Vec sv)
                  {
                      const Vec a = Div255(Mullo16(Srli32<24>(sv), cA));
                      const Vec skip = CmpEq32(a, Zero());
                      if (AllSet(skip))
                          return dv;
                      const Weights w = OverWeightsFast(a, Srli32<24>(dv));
                      const Vec lo = MixModulatedHalf(UnpackLo8(dv), UnpackLo8(sv), SpreadLo(w.m), c16);
                      const Vec hi = MixModulatedHalf(UnpackHi8(dv), UnpackHi8(sv), SpreadHi(w.m), c16);
                      return Repack(lo, hi, w.newA);
                  });
}

// [SECTION] Additive blends

inline Vec AddContribution(Vec dv, Vec t)
{
    return AddSaturate8(dv, And(t, Set32(0x00FFFFFF)));
}

void AddPlain(uint32_t* d, const uint32_t* s, int n)
{
    ForEachVector(d, s, n, [](Vec dv, Vec sv) { return AddContribution(dv, sv); });
}

void AddAlpha(uint32_t* d, const uint32_t* s, int n)
{
    ForEachVector(d, s, n,
                  [](Vec dv, Vec sv)
                  {
                      const Vec a = Srli32<24>(sv);
                      const Vec lo = Srli16<8>(Mullo16(UnpackLo8(sv), SpreadLo(a)));
                      const Vec hi = Srli16<8>(Mullo16(UnpackHi8(sv), SpreadHi(a)));
                      return AddContribution(dv, PackUs16(lo, hi));
                  });
}

void AddModulated(uint32_t* d, const uint32_t* s, int n, const BlitColor& k)
{
    const Vec k16 = Set16x4(uint16_t(k.b), uint16_t(k.g), uint16_t(k.r), 0);
    ForEachVector(d, s, n,
                  [&](Vec dv, Vec sv)
                  {
                      const Vec lo = Srli16<8>(Mullo16(UnpackLo8(sv), k16));
                      const Vec hi = Srli16<8>(Mullo16(UnpackHi8(sv), k16));
                      return AddContribution(dv, PackUs16(lo, hi));
                  });
}

// Red and green: s * k * a >> 16 at once; blue: (s * k >> 8) * a >> 8, which is the same with
// the low byte of s * k dropped.
inline Vec AlphaModulatedHalf(Vec s16, Vec k16, Vec a16)
{
    return Mulhi16(And(Mullo16(s16, k16), KeepBlueHighByte()), a16);
}

void AddAlphaModulated(uint32_t* d, const uint32_t* s, int n, const BlitColor& k)
{
    const Vec k16 = Set16x4(uint16_t(k.b), uint16_t(k.g), uint16_t(k.r), 0);
    ForEachVector(d, s, n,
                  [&](Vec dv, Vec sv)
                  {
                      const Vec a = Srli32<24>(sv);
                      const Vec lo = AlphaModulatedHalf(UnpackLo8(sv), k16, SpreadLo(a));
                      const Vec hi = AlphaModulatedHalf(UnpackHi8(sv), k16, SpreadHi(a));
                      return AddContribution(dv, PackUs16(lo, hi));
                  });
}

// [SECTION] Filtered stretch passes (128-bit, shared by both sets)

void ResampleRow(const uint32_t* line, const int* start, const int* index, const uint32_t* weight, int count,
                 uint16_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    for (int j = 0; j < count; ++j)
    {
        __m128i acc = zero;
        for (int t = start[j]; t < start[j + 1]; ++t)
        {
            const __m128i p = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(line[index[t]])), zero);
            acc = _mm_add_epi16(acc, _mm_mullo_epi16(p, _mm_set1_epi16(short(weight[t]))));
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 4 * j), acc);
    }
}

// kLanes columns at a time: their pairs of pixels gathered (half the columns per vector), split
// into the first and the second pixels of each column, then two products each in 16-bit lanes
// (the sums never exceed 255 * 257).
void ResamplePairsRow(const uint32_t* line, const ResamplePairs& pairs, uint16_t* out)
{
    const int* first = pairs.first;
    const uint16_t* weightFirst = pairs.weightFirst;
    const uint16_t* weightSecond = pairs.weightSecond;
    const int count = pairs.count;
    int j = 0;
    for (; j + kLanes <= count; j += kLanes)
        for (int h = 0; h < 2; ++h)
        {
            const Vec both = GatherPairs(line, first + j + kLanes / 2 * h);
            const Vec lo = UnpackLo8(both);
            const Vec hi = UnpackHi8(both);
            const size_t at = 4 * size_t(j) + 2 * size_t(kLanes) * size_t(h);
            const Vec w0 = Load(reinterpret_cast<const uint32_t*>(weightFirst + at));
            const Vec w1 = Load(reinterpret_cast<const uint32_t*>(weightSecond + at));
            Store(reinterpret_cast<uint32_t*>(out + at),
                  Add16(Mullo16(UnpackLo64(lo, hi), w0), Mullo16(UnpackHi64(lo, hi), w1)));
        }
    for (; j < count; ++j)
    {
        const uint32_t p0 = line[first[j]];
        const uint32_t p1 = line[first[j] + 1];
        for (int c = 0; c < 4; ++c)
            out[4 * j + c] = uint16_t(((p0 >> (8 * c)) & 0xFF) * weightFirst[4 * j + c] +
                                      ((p1 >> (8 * c)) & 0xFF) * weightSecond[4 * j + c]);
    }
}

// Two taps (every enlargement) in 16-bit lanes: each product's high and low halves, the low
// halves' carry found by comparing their sum with its saturated form.
inline Vec TwoTaps(Vec v0, Vec w0, Vec v1, Vec w1)
{
    const Vec lo0 = Mullo16(v0, w0);
    const Vec lo1 = Mullo16(v1, w1);
    const Vec high = Add16(Mulhi16(v0, w0), Mulhi16(v1, w1));
    // All ones (minus one) without a carry, zero with one.
    const Vec noCarry = CmpEq16(Add16(lo0, lo1), AddSaturate16(lo0, lo1));
    return Add16(Add16(high, Set16(1)), noCarry);
}

// kLanes pixels at a time from two loads of 16-bit sums per row.
void ResampleColumn(const uint16_t* const* rows, const uint32_t* weights, int taps, int count, uint32_t* out)
{
    int j = 0;
    if (taps == 2)
    {
        const Vec w0 = Set16(uint16_t(weights[0]));
        const Vec w1 = Set16(uint16_t(weights[1]));
        for (; j + kLanes <= count; j += kLanes)
        {
            Vec c[2];
            for (int h = 0; h < 2; ++h)
            {
                const size_t at = 4 * size_t(j) + 2 * size_t(kLanes) * size_t(h);
                c[h] = TwoTaps(Load(reinterpret_cast<const uint32_t*>(rows[0] + at)), w0,
                               Load(reinterpret_cast<const uint32_t*>(rows[1] + at)), w1);
            }
            Store(out + j, PackUs16InOrder(c[0], c[1]));
        }
    }
    for (; j + kLanes <= count; j += kLanes)
    {
        Vec acc[4] = {Zero(), Zero(), Zero(), Zero()};
        for (int t = 0; t < taps; ++t)
        {
            const Vec w = Set16(uint16_t(weights[t]));
            for (int h = 0; h < 2; ++h)
            {
                const Vec v = Load(reinterpret_cast<const uint32_t*>(rows[t] + 4 * j + 2 * kLanes * h));
                const Vec lo = Mullo16(v, w);
                const Vec hi = Mulhi16(v, w);
                acc[2 * h] = Add32(acc[2 * h], UnpackLo16(lo, hi));
                acc[2 * h + 1] = Add32(acc[2 * h + 1], UnpackHi16(lo, hi));
            }
        }
        const Vec c0 = PackS32(Srli32<16>(acc[0]), Srli32<16>(acc[1]));
        const Vec c1 = PackS32(Srli32<16>(acc[2]), Srli32<16>(acc[3]));
        Store(out + j, PackUs16InOrder(c0, c1));
    }
    for (; j < count; ++j)
    {
        uint32_t pixel = 0;
        for (int c = 0; c < 4; ++c)
        {
            uint32_t sum = 0;
            for (int t = 0; t < taps; ++t)
                sum += uint32_t(rows[t][4 * j + c]) * weights[t];
            pixel |= (sum >> 16) << (8 * c);
        }
        out[j] = pixel;
    }
}

// [SECTION] Rotated and sub-pixel draws

// The covered colour of kLanes windows over their destination pixels. p00..p11 are the window
// pixels (at the integer position, right, below, below right), fx and fy the odd fractions.
inline Vec CoverWindows(Vec dv, const Vec p[4], Vec fx, Vec fy)
{
    const Vec ones = Set32(0xFFFF);
    const Vec ix = Sub32(ones, fx);
    const Vec iy = Sub32(ones, fy);
    // Bilinear weights, each ((a * b) >> 16) * alpha >> 16; all factors fit 16 bits.
    const Vec base[4] = {Mulhi16(ix, iy), Mulhi16(fx, iy), Mulhi16(ix, fy), Mulhi16(fx, fy)};
    Vec w[4];
    Vec coverage = Zero();
    for (int i = 0; i < 4; ++i)
    {
        w[i] = Mulhi16(base[i], Srli32<24>(p[i]));
        coverage = Add32(coverage, w[i]);
    }
    const Vec skip = CmpEq32(coverage, Zero());
    if (AllSet(skip))
        return dv;
    // Per channel floor(sum(c * w) / 256), in 16-bit lanes (the sums stay below 65536).
    Vec sum[2] = {Zero(), Zero()};
    for (int i = 0; i < 4; ++i)
    {
        sum[0] = Add16(sum[0], Mullo16(UnpackLo8(p[i]), SpreadLo(w[i])));
        sum[1] = Add16(sum[1], Mullo16(UnpackHi8(p[i]), SpreadHi(w[i])));
    }
    sum[0] = Srli16<8>(sum[0]);
    sum[1] = Srli16<8>(sum[1]);
    const Vec opaque = Or(And(PackUs16(sum[0], sum[1]), Set32(0x00FFFFFF)), Set32(0xFF000000));
    const Vec full = CmpGt32(coverage, Set32(250));
    if (AllSet(Or(full, skip)))
        return Select(skip, dv, opaque);

    // Partly covered: the destination weighted by its alpha and the uncovered part,
    // channel = (sum * 256 + (dC * dA >> 8) * vInv) / newA, which never exceeds 255, so the
    // single-precision quotient truncates to the exact one.
    const Vec vInv = Sub32(Set32(256), coverage);
    const Vec da = Srli32<24>(dv);
    const Vec newA = Sub32(Set32(256), Srli32<8>(Mullo16(Sub32(Set32(256), da), vInv)));
    const Vec dest[2] = {Srli16<8>(Mullo16(UnpackLo8(dv), SpreadLo(da))),
                         Srli16<8>(Mullo16(UnpackHi8(dv), SpreadHi(da)))};
    const Vec uncovered[2] = {Mullo16(dest[0], SpreadLo(vInv)), Mullo16(dest[1], SpreadHi(vInv))};
    const auto divide = [&](Vec sum16, Vec uncovered16, bool high, Vec divisor)
    {
        const Vec n = high ? Add32(Slli32<8>(UnpackHi16(sum16, Zero())), UnpackHi16(uncovered16, Zero()))
                           : Add32(Slli32<8>(UnpackLo16(sum16, Zero())), UnpackLo16(uncovered16, Zero()));
        return Truncate(DivFloat(ToFloat(n), ToFloat(divisor)));
    };
    const Vec q0 = PackS32(divide(sum[0], uncovered[0], false, Shuffle32<0x00>(newA)),
                           divide(sum[0], uncovered[0], true, Shuffle32<0x55>(newA)));
    const Vec q1 = PackS32(divide(sum[1], uncovered[1], false, Shuffle32<0xAA>(newA)),
                           divide(sum[1], uncovered[1], true, Shuffle32<0xFF>(newA)));
    const Vec partial = Repack(q0, q1, Sub32(newA, Set32(1)));
    return Select(skip, dv, Select(full, opaque, partial));
}

void RotatedRow(uint32_t* d, int count, const uint32_t* src, int srcStride, int32_t u, int32_t v, int32_t du,
                int32_t dv)
{
    alignas(32) uint32_t dt[kLanes];
    for (int k = 0; k < count; k += kLanes)
    {
        const int n = count - k < kLanes ? count - k : kLanes;
        Vec p[4], fx, fy;
        LoadWindows(src, srcStride, u, v, du, dv, k, n, p, fx, fy);
        if (n == kLanes)
            Store(d + k, CoverWindows(Load(d + k), p, fx, fy));
        else
        {
            for (int l = 0; l < n; ++l)
                dt[l] = d[k + l];
            for (int l = n; l < kLanes; ++l)
                dt[l] = 0;
            Store(dt, CoverWindows(Load(dt), p, fx, fy));
            for (int l = 0; l < n; ++l)
                d[k + l] = dt[l];
        }
    }
}

// [SECTION] Display surfaces

// Without widening (see Mix): blue and red, then green, each times 256 - A in 16-bit lanes.
// Transparent pixels of S leave d as it is.
void SurfaceOver32(uint32_t* d, const uint32_t* s, int n)
{
    ForEachVector(d, s, n,
                  [](Vec dv, Vec sv)
                  {
                      const Vec a = Srli32<24>(sv);
                      if (AllSet(CmpEq32(a, Set32(255))))
                          return And(sv, Set32(0x00FFFFFF));
                      const Vec skip = CmpEq32(a, Zero());
                      const Vec inv = Sub32(Set32(256), a);
                      const Vec inv16 = Or(inv, Slli32<16>(inv));
                      const Vec rb = Srli16<8>(Mullo16(And(dv, Set32(0x00FF00FF)), inv16));
                      const Vec g = And(Mullo16(Srli16<8>(dv), inv16), Set32(0x0000FF00));
                      return Select(skip, dv, Add32(And(sv, Set32(0x00FFFFFF)), Or(rb, g)));
                  });
}

// 2 * kLanes pixels: each masked channel times (256 - A) << 8, high half (A is never 0, so the
// factor fits 16 bits).
inline Vec SurfaceOver16Vec(Vec dv, Vec s0, Vec s1, const Vec masks[3], Vec colourMask)
{
    const Vec s16 = Narrow32To16(s0, s1);
    const Vec inv = Slli16<8>(Sub16(Set16(256), Narrow32To16(Srli32<24>(s0), Srli32<24>(s1))));
    Vec out = And(s16, colourMask);
    for (int i = 0; i < 3; ++i)
        out = Add16(out, And(Mulhi16(And(dv, masks[i]), inv), masks[i]));
    return out;
}

void SurfaceOver16(uint16_t* d, const uint32_t* s, int n, const uint16_t* masks)
{
    const Vec m[3] = {Set16(masks[0]), Set16(masks[1]), Set16(masks[2])};
    const Vec colourMask = Set16(uint16_t(masks[0] | masks[1] | masks[2]));
    constexpr int kStep = 2 * kLanes;
    int i = 0;
    for (; i + kStep <= n; i += kStep)
        Store(reinterpret_cast<uint32_t*>(d + i),
              SurfaceOver16Vec(Load(reinterpret_cast<const uint32_t*>(d + i)), Load(s + i),
                               Load(s + i + kLanes), m, colourMask));
    if (i < n)
    {
        alignas(32) uint16_t dt[kStep] = {};
        alignas(32) uint32_t st[kStep] = {};
        const int rest = n - i;
        for (int k = 0; k < rest; ++k)
        {
            dt[k] = d[i + k];
            st[k] = s[i + k];
        }
        Store(reinterpret_cast<uint32_t*>(dt), SurfaceOver16Vec(Load(reinterpret_cast<const uint32_t*>(dt)),
                                                                Load(st), Load(st + kLanes), m, colourMask));
        for (int k = 0; k < rest; ++k)
            d[i + k] = dt[k];
    }
}

// Black pixels of S leave d as it is.
void SurfaceAdd32(uint32_t* d, const uint32_t* s, int n, const uint32_t* kPerByte)
{
    const Vec kRB = Set32(kPerByte[0] | kPerByte[2] << 16);
    const Vec kG = Set32(kPerByte[1]);
    const Vec colour = Set32(0x00FFFFFF);
    ForEachVector(d, s, n,
                  [&](Vec dv, Vec sv)
                  {
                      const Vec skip = CmpEq32(And(sv, colour), Zero());
                      const Vec rb = Srli16<8>(Mullo16(And(sv, Set32(0x00FF00FF)), kRB));
                      const Vec g = And(Mullo16(Srli16<8>(sv), kG), Set32(0x0000FF00));
                      return Select(skip, dv, And(AddSaturate8(dv, Or(rb, g)), colour));
                  });
}

// Per channel: the scaled source channel put back in place, added with saturation at the top
// of the lane, then held to the mask: min(a, m) = a - max(a - m, 0).
inline Vec SurfaceAdd16Vec(Vec dv, Vec s16, const Vec masks[3], const Vec shifts[3], const Vec k[3])
{
    Vec out = Zero();
    for (int i = 0; i < 3; ++i)
    {
        const Vec t =
            ShiftLeft16(Srli16<8>(Mullo16(ShiftRight16(And(s16, masks[i]), shifts[i]), k[i])), shifts[i]);
        const Vec sum = AddSaturate16(And(dv, masks[i]), t);
        out = Or(out, Sub16(sum, SubSaturate16(sum, masks[i])));
    }
    return out;
}

void SurfaceAdd16(uint16_t* d, const uint32_t* s, int n, const uint16_t* masks, const int* shifts,
                  const uint32_t* k)
{
    Vec m[3], sh[3], kv[3];
    for (int i = 0; i < 3; ++i)
    {
        m[i] = Set16(masks[i]);
        sh[i] = ShiftCount(shifts[i]);
        kv[i] = Set16(uint16_t(k[i]));
    }
    constexpr int kStep = 2 * kLanes;
    int i = 0;
    for (; i + kStep <= n; i += kStep)
        Store(reinterpret_cast<uint32_t*>(d + i),
              SurfaceAdd16Vec(Load(reinterpret_cast<const uint32_t*>(d + i)),
                              Narrow32To16(Load(s + i), Load(s + i + kLanes)), m, sh, kv));
    if (i < n)
    {
        alignas(32) uint16_t dt[kStep] = {};
        alignas(32) uint32_t st[kStep] = {};
        const int rest = n - i;
        for (int j = 0; j < rest; ++j)
        {
            dt[j] = d[i + j];
            st[j] = s[i + j];
        }
        Store(reinterpret_cast<uint32_t*>(dt),
              SurfaceAdd16Vec(Load(reinterpret_cast<const uint32_t*>(dt)),
                              Narrow32To16(Load(st), Load(st + kLanes)), m, sh, kv));
        for (int j = 0; j < rest; ++j)
            d[i + j] = dt[j];
    }
}

// Blue and red, then green (and the top byte, dropped), in the halves of each pixel's lane (see
// Mix). Each sum may pass 16 bits, but only its bits 8 to 15 are kept, which the wrapped sum
// still has.
void SurfaceOverModulated32(uint32_t* d, const uint32_t* s, int n, uint32_t cA, const uint32_t* kPerByte)
{
    const Vec kRB = Set32(kPerByte[0] | kPerByte[2] << 16);
    const Vec kG = Set32(kPerByte[1]);
    const Vec cAV = Set32(cA);
    const Vec full = Set32(255);
    const bool opaqueColour = cA == 255;
    ForEachVector(d, s, n,
                  [&](Vec dv, Vec sv)
                  {
                      const Vec a = Srli32<24>(sv);
                      const Vec skip = CmpEq32(a, Zero());
                      if (AllSet(skip))
                          return dv;
                      Vec e = Sub32(Set32(256), Div255(Mullo16(a, cAV)));
                      if (opaqueColour)
                          e = AndNot(CmpEq32(a, full), e);
                      const Vec e16 = Or(e, Slli32<16>(e));
                      const Vec redBlue = Set32(0x00FF00FF);
                      const Vec rb =
                          Srli16<8>(Add16(Mullo16(And(dv, redBlue), e16), Mullo16(And(sv, redBlue), kRB)));
                      const Vec g = And(Add16(Mullo16(Srli16<8>(dv), e16), Mullo16(Srli16<8>(sv), kG)),
                                        Set32(0x0000FF00));
                      return Select(skip, dv, Or(rb, g));
                  });
}

// Each channel floor(dC * inv / 256) in place, without widening (see Mix), plus the fill's value.
void SurfaceFillBlend32(uint32_t* d, int n, uint32_t inv, uint32_t value)
{
    const Vec inv16 = Set16(uint16_t(inv));
    const Vec valueV = Set32(value);
    ForEachVectorOf(d, n,
                    [&](Vec dv)
                    {
                        const Vec rb = Srli16<8>(Mullo16(And(dv, Set32(0x00FF00FF)), inv16));
                        const Vec g = And(Mullo16(Srli16<8>(dv), inv16), Set32(0x0000FF00));
                        return Add32(Or(rb, g), valueV);
                    });
}

void SurfaceFillAdd32(uint32_t* d, int n, uint32_t addPerByte)
{
    const Vec k = Set32(addPerByte & 0x00FFFFFF);
    ForEachVectorOf(d, n, [&](Vec dv) { return And(AddSaturate8(dv, k), Set32(0x00FFFFFF)); });
}

const BlitKernels kKernels = {.overOpaque = OverOpaque,
                              .compositeOver = CompositeOver,
                              .compositeOverModulated = CompositeOverModulated,
                              .fillOver = FillOver,
                              .addPlain = AddPlain,
                              .addAlpha = AddAlpha,
                              .addModulated = AddModulated,
                              .addAlphaModulated = AddAlphaModulated,
                              .resampleRow = ResampleRow,
                              .resamplePairs = ResamplePairsRow,
                              .rotatedRow = RotatedRow,
                              .surfaceOver32 = SurfaceOver32,
                              .surfaceOver16 = SurfaceOver16,
                              .surfaceAdd32 = SurfaceAdd32,
                              .surfaceAdd16 = SurfaceAdd16,
                              .surfaceOverModulated32 = SurfaceOverModulated32,
                              .surfaceFillBlend32 = SurfaceFillBlend32,
                              .surfaceFillAdd32 = SurfaceFillAdd32,
                              .resampleColumn = ResampleColumn};
