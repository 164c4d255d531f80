/*
 * Decides whether accelerated drawing may be used, and stores the verdict in the app's settings
 * under the version, both memory thresholds and the display identifier. Run tries the cache first.
 * On a miss it checks video memory, the renderer's capabilities and the texture formats, then
 * draws and reads back test pictures through RunRenderTests. Every exit after the miss goes
 * through one closure that writes the cache. A failure reason ends the test at once, while only
 * the first warning found is kept, so later checks never replace an earlier one.
 */
#include "framework/graphics/display/D3DTester.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/display/D3DInterface.h"
#include "framework/platform/AppServices.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace Vexo
{

namespace
{

// Side of the square render target that every drawing test uses; the read-back buffer holds
// kTargetSize * kTargetSize pixels.
constexpr int kTargetSize = 100;
constexpr int kSquare = 64;
// 18 + 64 = 82, so the square leaves an 18-pixel border of background on every side.
constexpr int kSquareAt = 18; // the square's top-left corner in the target

// One blending case. The target is filled with background and a uniform texel square is blitted
// with the modulation colour and mode. Each pixel of the square is then compared with expected:
// failure is reported when none matches, nonUniform when only some do.
struct RenderTest
{
    const char* failure;
    const char* nonUniform;
    uint32_t background;
    uint32_t texel;   // the square's texture, one colour
    Color modulation; // vertex colour
    DrawMode mode;
    // First entry traced: texel alpha 0x80 (about one half) over blue 0x0000FF gives red 0xFF *
    // 0.5 = 0x80 and blue 0xFF * (1 - 0.5) = 0x7F, hence 0x80007F.
    uint32_t expected; // RGB the square should read back as
};

// Expected colours are worked out with the blend formulas: normal = s * a + d * (1 - a),
// additive = d + s * a, each channel saturating.
const RenderTest kRenderTests[] = {
    {"Alpha blend Not Supported", "Alpha blend test not uniform.", 0xFF0000FF, 0x80FF0000, Color::White(),
     DrawMode::Normal, 0x80007F},
    {"Additive blend not supported.", "Additive blend test not uniform.", 0xFF404040, 0xFF804020,
     Color::White(), DrawMode::Additive, 0xC08060},
    {"AlphaAdd blend not supported.", "AlphaAdd blend test not uniform.", 0xFF404040, 0x80808080,
     Color::White(), DrawMode::Additive, 0x808080},
    {"AlphaModulated blend not supported.", "AlphaModulated blend test not uniform.", 0xFF000000, 0xFFFFFFFF,
     Color(255, 128, 0, 128), DrawMode::Normal, 0x804000},
};

// Only the red, green and blue bytes are compared, and alpha is ignored. Each may differ by at
// most kTolerance (10), so 0x80007F matches 0x7F0080, but 0x6E007F does not (red is off by 18).
bool Near(uint32_t a, uint32_t b)
{
    for (int shift : {16, 8, 0})
    {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > D3DTester::kTolerance)
            return false;
    }
    return true;
}

// Builds a kSquare x kSquare image of one ARGB colour and hands it to SetBits, replacing the
// texture's previous contents.
void FillImage(MemoryImage& image, uint32_t argb)
{
    std::vector<uint32_t> pixels(size_t(kSquare) * kSquare, argb);
    image.SetBits(pixels.data(), kSquare, kSquare);
}

// Produces texts such as "RenderError - ReadPixels: " followed by the device's error.
std::string DeviceError(const char* step, const std::string& error)
{
    return std::string("RenderError - ") + step + ": " + error;
}

} // namespace

// app may be null; then ReadCache always misses and WriteCache does nothing, so every Run tests
// afresh.
D3DTester::D3DTester(DisplayBackend& backendIn, AppServices* appIn) : backend(backendIn), app(appIn) {}

bool D3DTester::ReadCache(int minMB, int recMB, const std::string& identifier, HardwareTestResult& result)
{
    if (!app)
        return false;
    int version = 0;
    int storedMin = 0;
    int storedRec = 0;
    std::string storedId;
    // A hit needs all four stored keys readable and equal to the current values, so a changed
    // threshold or display identifier forces a new test.
    if (!app->ReadRegistryInteger("Test3D\\Version", version) || version != kVersion ||
        !app->ReadRegistryInteger("Test3D\\MinVidMemory", storedMin) || storedMin != minMB ||
        !app->ReadRegistryInteger("Test3D\\RecVidMemory", storedRec) || storedRec != recMB ||
        !app->ReadRegistryString("Test3D\\DisplayGUID", storedId) || storedId != identifier)
        return false;
    // Reset first so that a hit reports fresh as false and keeps nothing from the caller's object;
    // the two text reads are not checked.
    result = HardwareTestResult();
    app->ReadRegistryString("Test3D\\FailureReason", result.failureReason);
    app->ReadRegistryString("Test3D\\Warning", result.warning);
    return true;
}

void D3DTester::WriteCache(int minMB, int recMB, const std::string& identifier,
                           const HardwareTestResult& result)
{
    if (!app)
        return;
    // Failures are stored as well as passes, so a machine that failed is not tested again until
    // one of these four keys changes.
    app->WriteRegistryInteger("Test3D\\Version", kVersion);
    app->WriteRegistryInteger("Test3D\\MinVidMemory", minMB);
    app->WriteRegistryInteger("Test3D\\RecVidMemory", recMB);
    app->WriteRegistryString("Test3D\\DisplayGUID", identifier);
    app->WriteRegistryString("Test3D\\FailureReason", result.failureReason);
    app->WriteRegistryString("Test3D\\Warning", result.warning);
}

HardwareTestResult D3DTester::Run(int minMB, int recMB, int screenBytes)
{
    const std::string identifier = backend.GetIdentifier();
    HardwareTestResult result;
    if (ReadCache(minMB, recMB, identifier, result))
        return result;

    // Only results measured in this call reach this line; cached ones returned above.
    result.fresh = true;
    // Every exit after the cache miss returns through this closure, which stores and returns the
    // result as it stands at that moment.
    auto finish = [&]()
    {
        WriteCache(minMB, recMB, identifier, result);
        return result;
    };

    // Video memory counts the screen's picture as available: the original measure of the
    // card. Where the platform cannot tell, it is taken as sufficient.
    const int available = backend.GetVideoMemoryMB();
    // -1 means the platform cannot tell, and both thresholds are then skipped.
    if (available >= 0)
    {
        // Integer division: a 1920 x 1080 x 4 picture of 8,294,400 bytes adds 7 MB, so 56 MB
        // available gives 63, below a 64 MB minimum.
        const int total = available + screenBytes / (1024 * 1024);
        if (total < minMB)
        {
            result.failureReason = "Not enough video memory.";
            return finish();
        }
        // Falling below the recommended amount only warns; the test continues.
        if (total < recMB)
            result.warning = "Low video memory.";
    }

    RenderDevice* device = backend.GetRenderDevice();
    if (!device)
    {
        // The backend's own error text explains why no device could be made.
        result.failureReason = DeviceError("CreateDevice", backend.LastError());
        return finish();
    }
    const RenderCaps& caps = device->Caps();
    // A renderer that draws in software (SDL's own, or an OpenGL whose rasteriser runs on the
    // processor) gains nothing from the accelerated path: drawing textured triangles costs it
    // more than our blitter, and presenting through it more than SDL's software renderer.
    if (!caps.accelerated)
    {
        result.failureReason = "Unsupported video card: " + caps.name;
        // The description is appended in parentheses only when it is not empty.
        if (!caps.description.empty())
            result.failureReason += " (" + caps.description + ")";
        return finish();
    }
    if (!caps.argb8888)
    {
        if (!caps.argb4444)
        {
            result.failureReason = "A4R4G4B4 and A8R8G8B8 texture formats not supported.";
            return finish();
        }
        // Missing 8888 with 4444 present is tolerated, but it is reported only when no memory
        // warning came first.
        if (result.warning.empty())
            result.warning = "A8R8G8B8 texture format not supported.";
    }

    // A drawing failure replaces everything; a drawing warning is kept only when the earlier
    // checks left none.
    HardwareTestResult drawn = RunRenderTests(*device);
    if (!drawn.failureReason.empty())
        result.failureReason = drawn.failureReason;
    else if (result.warning.empty())
        result.warning = drawn.warning;
    return finish();
}

HardwareTestResult D3DTester::RunRenderTests(RenderDevice& device)
{
    HardwareTestResult result;
    D3DInterface layer(device);
    if (!layer.Init(kTargetSize, kTargetSize))
    {
        // Target creation failing ends the drawing tests before anything is drawn.
        result.failureReason = DeviceError("CreateTarget", layer.GetLastError());
        return result;
    }
    // Reused by every test; row-major, so pixel (x, y) is at index y * 100 + x.
    std::vector<uint32_t> read(size_t(kTargetSize) * kTargetSize);
    const Rect square(kSquareAt, kSquareAt, kSquare, kSquare);
    // On failure, records the device's error; each caller then returns result immediately.
    auto readBack = [&]() -> bool
    {
        if (!layer.ReadPixels(Rect(0, 0, kTargetSize, kTargetSize), read.data()))
        {
            result.failureReason = DeviceError("ReadPixels", device.LastError());
            return false;
        }
        return true;
    };
    auto pixel = [&](int x, int y) { return read[size_t(y) * kTargetSize + size_t(x)]; };

    MemoryImage texture;
    for (const RenderTest& test : kRenderTests)
    {
        // Clearing and then filling with an opaque background gives the blend a known destination
        // colour.
        layer.ClearRect(Rect(0, 0, kTargetSize, kTargetSize));
        layer.FillRect(Rect(0, 0, kTargetSize, kTargetSize), Color(test.background), DrawMode::Normal);
        FillImage(texture, test.texel);
        layer.Blit(texture, kSquareAt, kSquareAt, Rect(0, 0, kSquare, kSquare), test.modulation, test.mode,
                   false);
        if (!readBack())
            return result;
        // Out of the 64 * 64 = 4096 pixels of the square.
        int matching = 0;
        for (int y = square.y; y < square.Bottom(); ++y)
            for (int x = square.x; x < square.Right(); ++x)
                matching += Near(pixel(x, y), test.expected) ? 1 : 0;
        // Not one matching pixel means the blend mode is not supported at all, and the remaining
        // cases are skipped.
        if (matching == 0)
        {
            result.failureReason = test.failure;
            return result;
        }
        if (matching < kSquare * kSquare && result.warning.empty())
            result.warning = test.nonUniform;
    }

    // Clipping: a white square hanging over the top-left corner of a clip rectangle must show
    // exactly the part inside it.
    const Rect clip(10, 10, 80, 80);
    layer.ClearRect(Rect(0, 0, kTargetSize, kTargetSize));
    layer.FillRect(Rect(0, 0, kTargetSize, kTargetSize), Color::Black(), DrawMode::Normal);
    FillImage(texture, 0xFFFFFFFF);
    // The destination starts at (-32, -32), so the square covers 0..31 on each axis. The clip
    // starts at 10, so only the 22 x 22 block from 10 to 31 should stay white.
    layer.StretchBlit(texture, Rect(-32, -32, kSquare, kSquare), Rect(0, 0, kSquare, kSquare), clip,
                      Color::White(), DrawMode::Normal, true, false);
    if (!readBack())
        return result;
    bool clipRight = true;
    // The scan stops at the first wrong pixel; the outer condition also ends the row loop.
    for (int y = 0; y < kTargetSize && clipRight; ++y)
    {
        for (int x = 0; x < kTargetSize; ++x)
        {
            const bool lit = clip.Contains(x, y) && x < 32 && y < 32;
            if (!Near(pixel(x, y), lit ? 0xFFFFFF : 0x000000))
            {
                clipRight = false;
                break;
            }
        }
    }
    // A clipping error only warns and never fails the test.
    if (!clipRight && result.warning.empty())
        result.warning = "Clip problem detected.";
    // EndScene's error is reported only when no earlier step failed, so a blend failure found
    // earlier is kept.
    if (!layer.EndScene() && result.failureReason.empty())
        result.failureReason = DeviceError("Draw", layer.GetLastError());
    return result;
}

} // namespace Vexo
