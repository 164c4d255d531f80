/*
 * Resolves the faces the generator needs to font files through fontconfig. Match does one look-up
 * with a private configuration. It accepts only a face whose family and style names both equal the
 * request, and copies out the file path and face index. FindFace puts a process-wide,
 * mutex-guarded cache in front of Match. CheckAllFaces runs FindFace over AllFaces and collects
 * every failure at once.
 */
#include "tools/assetgen/core/Faces.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <mutex>

namespace assetgen
{
namespace
{

// Lets unique_ptr release fontconfig patterns on every return path of Match.
struct PatternDeleter
{
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// True when one of the pattern's values of `object` (a face lists several family and style
// names, in several languages) equals `wanted`, ignoring case.
bool HasValue(FcPattern* pattern, const char* object, const char* wanted)
{
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
    {
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(wanted)) == 0)
            return true;
    }
    return false;
}

// Used only to build error text, so a missing value reads "?" instead of failing.
std::string FirstValue(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) == FcResultMatch && value != nullptr)
        return reinterpret_cast<const char*>(value);
    return "?";
}

struct ConfigDeleter
{
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

bool Match(const FaceName& face, FaceFile& file, std::string& error)
{
    // A configuration of our own, released after the look-up: fontconfig's process-wide one
    // cannot be released while librsvg's text layout still holds on to it.
    const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config)
    {
        error = "fontconfig did not start (is the fontconfig package installed? see scripts/deps)";
        return false;
    }
    // The request names a family and style and prefers a scalable face. The name checks after the
    // match decide whether the answer is accepted.
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family));
    FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(face.style));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Configuration substitutions and then defaults are applied to the pattern before FcFontMatch,
    // the order fontconfig expects for a match pattern.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
    const std::string missing = "cannot find the font \"" + face.Describe() + "\"";
    const std::string install = "; install the package " + std::string(face.package) + " (see scripts/deps)";
    if (!match)
    {
        error = missing + install;
        return false;
    }
    // HasValue checks every listed name, not just the first, so a face whose matching name is not
    // listed first still passes.
    if (!HasValue(match.get(), FC_FAMILY, face.family) || !HasValue(match.get(), FC_STYLE, face.style))
    {
        error = missing + " (fontconfig offers \"" + FirstValue(match.get(), FC_FAMILY) + " " +
                FirstValue(match.get(), FC_STYLE) + "\" instead)" + install;
        return false;
    }
    FcChar8* path = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch || path == nullptr)
    {
        error = missing + ": fontconfig gives no file for it" + install;
        return false;
    }
    // Copied into the string now because path points into the match pattern, which is destroyed on
    // return.
    file.path = reinterpret_cast<const char*>(path);
    file.index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
    return true;
}

} // namespace

// Built once, on the first call. CheckAllFaces reports missing faces in this order.
const std::vector<FaceName>& AllFaces()
{
    static const std::vector<FaceName> all = {faces::kBebasNeueBold,        faces::kDejaVuSansCondensedBold,
                                              faces::kDejaVuSansMonoBold,   faces::kDejaVuSans,
                                              faces::kIbm3270SemiCondensed, faces::kTeXGyreCursorBold};
    return all;
}

bool FindFace(const FaceName& face, FaceFile& file, std::string& error)
{
    struct Found
    {
        bool ok = false;
        FaceFile file;
        std::string error;
    };
    static std::mutex mutex;
    // Keyed by family and style only, joined by a newline, so the package field plays no part.
    // Failures are cached too, so a font installed while the process runs is not seen by later
    // calls.
    static std::map<std::string, Found> found;
    // The lock is held through Match, so concurrent first look-ups wait and only one fontconfig
    // look-up runs at a time.
    const std::lock_guard<std::mutex> lock(mutex);
    const std::string key = std::string(face.family) + "\n" + face.style;
    auto it = found.find(key);
    if (it == found.end())
    {
        Found f;
        f.ok = Match(face, f.file, f.error);
        it = found.emplace(key, std::move(f)).first;
    }
    file = it->second.file;
    error = it->second.error;
    return it->second.ok;
}

// Each failure adds one line, so the result lists every missing face rather than stopping at the
// first. error is empty exactly when the function returns true.
bool CheckAllFaces(std::string& error)
{
    error.clear();
    for (const FaceName& face : AllFaces())
    {
        FaceFile file;
        std::string message;
        if (!FindFace(face, file, message))
            error += (error.empty() ? "" : "\n") + message;
    }
    return error.empty();
}

} // namespace assetgen
