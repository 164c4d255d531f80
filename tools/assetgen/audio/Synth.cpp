/*
 * RenderSound renders a patch in two passes. It first walks the layers in order to build triggers,
 * one per repeat, each with a start, length, pitch factor and gain, fetching speech through the
 * SpeechSource; a layer's timing can depend on where earlier triggers end. It then renders each
 * trigger with RenderLayer into a scratch buffer, adds it into the mix, runs ApplyMaster, shapes
 * the ends as an exact loop, a crossfaded loop or a one-shot, and normalises last. One Noise
 * seeded from the patch supplies jitter and a fresh seed per trigger, in trigger order.
 */
#include "tools/assetgen/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio
{

namespace
{

constexpr double kTwoPi = 2.0 * kPi;

// Polynomial band-limited step: removes most of the aliasing of the hard edges of saw and
// square waves at high pitches (lasers, alarms).
double PolyBlep(double t, double dt)
{
    // Just after the edge (the phase wrapped within the last step) the correction rises from -1 to
    // 0; the branch below mirrors it in the last step before the wrap.
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Fractional part that also handles negative phases: Wrap(-0.25) is 0.75, which the FM offset and
// the square's second edge rely on.
double Wrap(double phase)
{
    return phase - std::floor(phase);
}

double Oscillator(Wave wave, double phase, double dt, double duty)
{
    switch (wave)
    {
    case Wave::Sine:
        return std::sin(kTwoPi * phase);
    case Wave::Saw:
        return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Square:
    {
        double v = phase < duty ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        // The falling edge at duty gets the opposite correction, measured from that edge; adding 1
        // before wrapping keeps the argument non-negative.
        v -= PolyBlep(Wrap(phase - duty + 1.0), dt);
        return v;
    }
    case Wave::Triangle:
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    default:
        return 0.0;
    }
}

double Envelope(const LayerPatch& l, double t)
{
    if (l.attack > 0.0 && t < l.attack)
        return t / l.attack;
    const double after = t - l.attack - l.hold;
    if (after <= 0.0 || l.decay <= 0.0)
        return 1.0;
    // 6.9077 is ln(1000): one decay time after the hold, the excess over sustain has fallen to
    // 0.001 of its start, the 60 dB the header describes; a decay of 0 holds at 1.
    return l.sustain + (1.0 - l.sustain) * std::exp(-6.9077 * after / l.decay);
}

double Tremolo(const LayerPatch& l, double t)
{
    if (l.tremDepth <= 0.0 || l.tremRate <= 0.0)
        return 1.0;
    double s = std::sin(kTwoPi * l.tremRate * t);
    if (l.tremSquare)
        s = std::tanh(4.0 * s);
    // The gain swings between 1 and 1 - tremDepth; tanh(4s) flattens the sine toward a square when
    // tremSquare is set.
    return 1.0 - l.tremDepth * (0.5 + 0.5 * s);
}

// Renders one trigger of a layer: `seconds` long, pitch multiplied, gain applied, with its
// own copy of the noise generator state so repeats differ.
// Rounds a frequency to a whole number of cycles in `period` samples (0 = leave it).
double FitToPeriod(double hz, size_t period)
{
    if (period == 0 || hz <= 0.0)
        return hz;
    // For a one-second loop (a period of kSampleRate samples), 440.3 Hz rounds to 440 cycles and
    // comes back as 440 Hz; at least one cycle is kept, so very low rates rise to one per loop.
    const double cycles = std::max(1.0, std::round(hz * static_cast<double>(period) / kSampleRate));
    return cycles * kSampleRate / static_cast<double>(period);
}

void RenderLayer(const LayerPatch& patchLayer, double seconds, double pitchMul, double gain, Noise& rng,
                 const std::vector<float>& speech, bool fadeEnd, size_t period, std::vector<float>& out)
{
    LayerPatch l = patchLayer;
    if (period > 0)
    {
        // An exact loop: steady tones only, each a whole number of cycles per loop.
        const double base = FitToPeriod(l.freq.from * pitchMul, period);
        if (l.fmRatio > 0.0)
            l.fmRatio = FitToPeriod(base * l.fmRatio, period) / base;
        l.freq = {base, base};
        pitchMul = 1.0;
        l.vibRate = FitToPeriod(l.vibRate, period);
        l.tremRate = FitToPeriod(l.tremRate, period);
        l.ringHz = FitToPeriod(l.ringHz, period);
    }
    const size_t n = static_cast<size_t>(std::max(0.0, seconds) * kSampleRate);
    out.assign(n, 0.0f);
    const int voices = std::max(1, l.voices);
    // With unison each voice starts at a random phase; a single voice starts at 0 with a detune
    // factor of 1.
    std::vector<double> phases(static_cast<size_t>(voices), 0.0);
    std::vector<double> detunes(static_cast<size_t>(voices), 1.0);
    for (int v = 0; v < voices; ++v)
    {
        if (voices > 1)
        {
            phases[static_cast<size_t>(v)] = rng.Unit();
            // Voices spread evenly across plus and minus detune cents: three voices with detune 10
            // sit at -10, 0 and +10.
            const double cents = l.detune * (2.0 * v / (voices - 1) - 1.0);
            const double hz = l.freq.from * std::pow(2.0, cents / 1200.0);
            detunes[static_cast<size_t>(v)] = FitToPeriod(hz, period) / l.freq.from;
        }
    }
    double modPhase = 0.0;
    double held = rng.Next();
    double crackle = 0.0;
    double lastHeld = 0.0;
    std::vector<SvFilter> filters(l.filters.size());
    // crushLevels is the number of steps per unit of amplitude: 8 bits gives 128, so values round
    // to multiples of 1/128.
    const double crushLevels = l.crushBits > 0.0 ? std::pow(2.0, l.crushBits - 1.0) : 0.0;
    const size_t releaseSamples = static_cast<size_t>(std::max(0.0, l.release) * kSampleRate);

    for (size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) / kSampleRate;
        double f = l.freq.At(t, seconds) * pitchMul;
        if (l.vibDepth != 0.0 && l.vibRate > 0.0)
            f *= std::pow(2.0, l.vibDepth * std::sin(kTwoPi * l.vibRate * t) / 12.0);
        double value = 0.0;
        switch (l.wave)
        {
        case Wave::Sine:
        case Wave::Square:
        case Wave::Saw:
        case Wave::Triangle:
        {
            double offset = 0.0;
            if (l.fmRatio > 0.0)
            {
                // FM is applied as a phase offset shared by all unison voices; dividing by 2pi
                // turns the index, in radians, into cycles of phase.
                offset = l.fmIndex.At(t, seconds) * std::sin(kTwoPi * modPhase) / kTwoPi;
                modPhase = Wrap(modPhase + f * l.fmRatio / kSampleRate);
            }
            for (int v = 0; v < voices; ++v)
            {
                double& ph = phases[static_cast<size_t>(v)];
                // Capping dt at 0.5 keeps the two PolyBlep zones of one cycle from overlapping at
                // very high pitches.
                const double dt = std::min(0.5, f * detunes[static_cast<size_t>(v)] / kSampleRate);
                value += Oscillator(l.wave, Wrap(ph + offset), dt, l.duty);
                ph = Wrap(ph + dt);
            }
            // Dividing by the square root of the voice count keeps unison of uncorrelated voices
            // at about the loudness of one.
            value /= std::sqrt(static_cast<double>(voices));
            break;
        }
        case Wave::Noise:
            value = rng.Next();
            break;
        case Wave::HeldNoise:
            // phases always has at least one entry, so phases[0] serves as the HeldNoise cycle
            // counter.
            phases[0] += f / kSampleRate;
            if (phases[0] >= 1.0)
            {
                phases[0] -= std::floor(phases[0]);
                held = rng.Next();
            }
            value = held;
            break;
        case Wave::Crackle:
            // Each impulse decays by 0.55 per sample; a chance of f / kSampleRate per sample gives
            // about f impulses per second.
            crackle *= 0.55;
            if (rng.Unit() < f / kSampleRate)
                crackle += rng.Next() * 2.0;
            value = crackle;
            break;
        case Wave::Speech:
            // Speech plays from the start of the trigger at its own rate; freq, pitchMul and
            // jitter do not touch it.
            value = i < speech.size() ? speech[i] : 0.0;
            break;
        }
        if (l.ringHz > 0.0)
            value *= std::sin(kTwoPi * l.ringHz * t);
        if (l.decimate > 1)
        {
            if (i % static_cast<size_t>(l.decimate) == 0)
                lastHeld = value;
            value = lastHeld;
        }
        if (crushLevels > 0.0)
            value = std::round(value * crushLevels) / crushLevels;
        for (size_t s = 0; s < filters.size(); ++s)
        {
            const FilterStage& st = l.filters[s];
            // Each stage keeps its own SvFilter state across samples, with a cutoff that may sweep
            // over the trigger's length.
            value = filters[s].Process(st.kind, value, st.cutoff.At(t, seconds), st.q);
        }
        value = Saturate(value, l.drive);
        double amp = Envelope(l, t) * Tremolo(l, t) * gain;
        // The last releaseSamples samples ramp down linearly: with n 1000 and releaseSamples 100,
        // sample 950 is scaled by 0.5.
        if (fadeEnd && releaseSamples > 0 && i + releaseSamples > n)
            amp *= static_cast<double>(n - i) / static_cast<double>(releaseSamples);
        out[i] = static_cast<float>(value * amp);
    }
}

// Moves a loop's start to its quietest moment, so that starting it (which the mixer does
// without a fade) cannot click. Rotating a seamless loop keeps it seamless.
void RotateLoopToQuietPoint(std::vector<float>& x)
{
    // 5 ms windows, scanned at half-window hops; loops shorter than four windows are left as they
    // are.
    const size_t window = kSampleRate / 200;
    if (x.size() < window * 4)
        return;
    double best = 1e300;
    size_t bestStart = 0;
    for (size_t start = 0; start + window <= x.size(); start += window / 2)
    {
        double e = 0.0;
        for (size_t i = start; i < start + window; ++i)
            e += static_cast<double>(x[i]) * x[i];
        if (e < best)
        {
            best = e;
            bestStart = start;
        }
    }
    size_t pivot = bestStart;
    // Within the quietest window, the pivot is the sample whose magnitude plus its predecessor's
    // is smallest; index 0 wraps to the last sample, as the loop itself does.
    for (size_t i = bestStart; i < bestStart + window; ++i)
        if (std::fabs(x[i]) + std::fabs(x[i > 0 ? i - 1 : x.size() - 1]) <
            std::fabs(x[pivot]) + std::fabs(x[pivot > 0 ? pivot - 1 : x.size() - 1]))
            pivot = i;
    std::rotate(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(pivot), x.end());
}

void ApplyMaster(const SoundPatch& p, std::vector<float>& x)
{
    // Remove any DC first (asymmetric waves and drive leave some): it wastes headroom
    // and turns every start and stop into a click.
    double dcIn = 0.0;
    double dcOut = 0.0;
    for (float& s : x)
    {
        // One-pole DC blocker: the difference of successive inputs plus 0.9975 of the previous
        // output.
        const double y = s - dcIn + 0.9975 * dcOut;
        dcIn = s;
        dcOut = y;
        s = static_cast<float>(y);
    }
    std::vector<SvFilter> filters(p.filters.size());
    const double total = static_cast<double>(x.size()) / kSampleRate;
    for (size_t i = 0; i < x.size(); ++i)
    {
        double v = x[i];
        const double t = static_cast<double>(i) / kSampleRate;
        for (size_t s = 0; s < filters.size(); ++s)
            v = filters[s].Process(p.filters[s].kind, v, p.filters[s].cutoff.At(t, total), p.filters[s].q);
        x[i] = static_cast<float>(Saturate(v, p.drive));
    }
    if (p.echoDelay > 0.0 && p.echoMix > 0.0)
    {
        const size_t d = std::max<size_t>(1, static_cast<size_t>(p.echoDelay * kSampleRate));
        std::vector<float> wet(x.size(), 0.0f);
        double lp = 0.0;
        // The echo starts d samples in; each pass feeds the earlier wet output back through the
        // same one-pole low-pass, so later repeats are darker.
        for (size_t i = d; i < x.size(); ++i)
        {
            // The echo darkens on every pass, like a real space.
            lp += 0.35 * ((x[i - d] + p.echoFeedback * wet[i - d]) - lp);
            wet[i] = static_cast<float>(lp);
        }
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = static_cast<float>(x[i] + p.echoMix * wet[i]);
    }
    if (p.compThresholdDb < 0.0 && p.compRatio > 1.0)
    {
        // Normalise first so the threshold means the same for every patch.
        float peak = 0.0f;
        for (float v : x)
            peak = std::max(peak, std::fabs(v));
        const double pre = peak > 0.0f ? 1.0 / peak : 1.0;
        const double threshold = DbToGain(p.compThresholdDb);
        const double att = 1.0 - std::exp(-1.0 / (0.002 * kSampleRate));
        const double rel = 1.0 - std::exp(-1.0 / (0.120 * kSampleRate));
        double env = 0.0;
        for (float& s : x)
        {
            const double v = s * pre;
            const double a = std::fabs(v);
            env += (a > env ? att : rel) * (a - env);
            double g = 1.0;
            if (env > threshold)
                g = std::pow(env / threshold, 1.0 / p.compRatio - 1.0);
            s = static_cast<float>(v * g);
        }
    }
}

void Normalise(const SoundPatch& p, std::vector<float>& x)
{
    const LevelStats stats = MeasureLevels(x);
    if (stats.peak <= 0.0)
        return;
    const double ceiling = DbToGain(p.peakDb);
    // Up to `limitDb` above plain peak normalisation is allowed; the soft knee below then
    // rounds off the few transients that would pass the ceiling.
    double gain = ceiling / stats.peak * DbToGain(std::max(0.0, p.limitDb));
    // The smaller gain wins. With peakDb -1 (ceiling about 0.891), peak 0.5 and limitDb 0, gain is
    // about 1.78; levelDb -12 (about 0.251) over a loudest window of 0.2 gives about 1.26, which
    // is used.
    if (stats.loudestRms > 0.0)
        gain = std::min(gain, DbToGain(p.levelDb) / stats.loudestRms);
    const double knee = ceiling * 0.6;
    for (float& s : x)
    {
        double v = s * gain;
        const double a = std::fabs(v);
        if (p.limitDb > 0.0 && a > knee)
            v = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), v);
        s = static_cast<float>(v);
    }
}

} // namespace

LevelStats MeasureLevels(const std::vector<float>& samples)
{
    LevelStats stats;
    const size_t window = kSampleRate / 20;
    const size_t hop = kSampleRate / 200;
    double sum = 0.0;
    for (float v : samples)
    {
        stats.peak = std::max(stats.peak, static_cast<double>(std::fabs(v)));
        sum += static_cast<double>(v) * v;
    }
    if (samples.empty())
        return stats;
    stats.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    if (samples.size() <= window)
    {
        // A sound shorter than one window counts as padded with silence, so its sum is divided by
        // the full window length.
        stats.loudestRms = std::sqrt(sum / static_cast<double>(window));
        return stats;
    }
    for (size_t start = 0; start + window <= samples.size(); start += hop)
    {
        double w = 0.0;
        for (size_t i = start; i < start + window; ++i)
            w += static_cast<double>(samples[i]) * samples[i];
        stats.loudestRms = std::max(stats.loudestRms, std::sqrt(w / static_cast<double>(window)));
    }
    return stats;
}

bool RenderSound(const SoundPatch& patch, const SpeechSource& speech, std::vector<float>& out,
                 std::string& error)
{
    struct Trigger
    {
        size_t layer;
        double start;
        double seconds;
        double pitchMul;
        double gain;
    };
    if (patch.loop && patch.length <= 0.0)
    {
        error = "a loop needs a 'length'";
        return false;
    }
    // An exact loop is rendered twice over and the second pass kept: by then every filter
    // has settled, and the pass repeats itself sample for sample.
    const size_t period = patch.loop && patch.exactLoop ? static_cast<size_t>(patch.length * kSampleRate) : 0;
    Noise rng(patch.seed);
    std::vector<std::vector<float>> speechBuffers(patch.layers.size());
    std::vector<Trigger> triggers;
    // Seconds rendered past length: a whole second pass for an exact loop, the crossfade tail for
    // other loops.
    const double extra = period > 0 ? patch.length : patch.loop ? patch.crossfade : 0.0;
    double lastEnd = 0.0;
    for (size_t li = 0; li < patch.layers.size(); ++li)
    {
        const LayerPatch& l = patch.layers[li];
        if (l.wave == Wave::Speech)
        {
            if (!speech)
            {
                error = "layer " + std::to_string(li + 1) + " speaks but no speech engine is available";
                return false;
            }
            if (!speech(l, speechBuffers[li], error))
                return false;
        }
        const double start = l.startAtEnd ? lastEnd + l.start : l.start;
        double seconds = l.duration;
        if (l.untilEnd)
        {
            seconds = lastEnd + l.untilOffset - start;
            if (seconds <= 0.0)
            {
                error = "layer " + std::to_string(li + 1) + " would end before it starts ('until')";
                return false;
            }
        }
        else if (seconds <= 0.0)
        {
            if (l.wave == Wave::Speech)
                seconds = static_cast<double>(speechBuffers[li].size()) / kSampleRate + l.release;
            else if (patch.length > 0.0)
                seconds = patch.length + extra - start;
            else
            {
                error = "layer " + std::to_string(li + 1) + " needs 'dur' when the sound has no 'length'";
                return false;
            }
        }
        for (int r = 0; r < l.repeat; ++r)
        {
            const double s = start + r * l.interval;
            // Repeats that would start past the rendered end are dropped, along with all later
            // ones.
            if (patch.length > 0.0 && s >= patch.length + extra)
                break;
            double semis = r * l.repeatPitch;
            if (l.jitter > 0.0)
                semis += l.jitter * rng.Next();
            triggers.push_back(
                {li, s, seconds, std::pow(2.0, semis / 12.0), DbToGain(l.gainDb + r * l.repeatGainDb)});
            lastEnd = std::max(lastEnd, s + seconds);
        }
    }
    double total = patch.length > 0.0 ? patch.length + extra : lastEnd;
    if (patch.length <= 0.0 && patch.echoMix > 0.0)
        total += patch.echoDelay * 6.0;
    if (total <= 0.0 || total > 120.0)
    {
        error = "sound length must be between 0 and 120 seconds";
        return false;
    }
    out.assign(static_cast<size_t>(total * kSampleRate), 0.0f);
    std::vector<float> segment;
    for (const Trigger& tr : triggers)
    {
        const LayerPatch& l = patch.layers[tr.layer];
        // Each trigger's generator is seeded from the master one in trigger order, so repeats of a
        // layer differ.
        Noise layerRng(rng.NextWord());
        // In a loop, a trigger reaching the end of the buffer skips its release fade so nothing
        // dips at the seam.
        const bool toTheEnd = patch.loop && tr.start + tr.seconds >= total - 1e-6;
        RenderLayer(l, tr.seconds, tr.pitchMul, tr.gain, layerRng, speechBuffers[tr.layer], !toTheEnd, period,
                    segment);
        const size_t offset = static_cast<size_t>(tr.start * kSampleRate);
        for (size_t i = 0; i < segment.size() && offset + i < out.size(); ++i)
            out[offset + i] += segment[i];
    }
    ApplyMaster(patch, out);
    if (period > 0)
    {
        // Drops the first pass, whose filters were still settling, and keeps exactly one period of
        // the second.
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(period));
        out.resize(period);
    }
    else if (patch.loop)
    {
        // Fold the rendered tail over the head with an equal-power crossfade: the last
        // sample then runs straight into the first.
        const size_t length = static_cast<size_t>(patch.length * kSampleRate);
        // The fade covers the rendered tail beyond length, never more than length itself.
        const size_t fade = std::min(out.size() - length, length);
        for (size_t i = 0; i < fade; ++i)
        {
            // At i = 0 the tail weight is near 1, so out[0] is almost out[length], the sample that
            // followed out[length - 1]; by the end of the fade the head's own signal has taken
            // over.
            const double w = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
            out[i] =
                static_cast<float>(out[i] * std::sin(w * kPi / 2) + out[length + i] * std::cos(w * kPi / 2));
        }
        out.resize(length);
        RotateLoopToQuietPoint(out);
    }
    else
    {
        // A short fade at both ends keeps even a hard attack from clicking at the start.
        const size_t fade = std::min<size_t>(out.size() / 2, kSampleRate / 500);
        // The last 2 ms ramp to 0 (at most half the sound); the first 16 samples ramp up.
        for (size_t i = 0; i < fade; ++i)
        {
            const float w = static_cast<float>(i) / static_cast<float>(fade);
            out[out.size() - 1 - i] *= w;
        }
        const size_t in = std::min<size_t>(out.size() / 2, 16);
        for (size_t i = 0; i < in; ++i)
            out[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    // Normalisation runs last, so it measures the sound after fades, folding and compression.
    Normalise(patch, out);
    return true;
}

} // namespace assetgen::audio
