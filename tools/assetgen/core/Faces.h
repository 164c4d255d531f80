#pragma once

#include <string>
#include <vector>

namespace assetgen
{

// A face asked for by family and style, as fontconfig names them, with the Debian/Ubuntu
// package that ships it (scripts/deps installs each one; content/README.md gives the
// licences). Faces are found through fontconfig, wherever the distribution put the files.
struct FaceName
{
    const char* family;
    const char* style;
    const char* package;

    std::string Describe() const { return std::string(family) + " " + style; }
};

namespace faces
{
inline constexpr FaceName kBebasNeueBold{"Bebas Neue", "Bold", "fonts-bebas-neue"};
inline constexpr FaceName kDejaVuSansCondensedBold{"DejaVu Sans Condensed", "Bold", "fonts-dejavu-extra"};
inline constexpr FaceName kDejaVuSansMonoBold{"DejaVu Sans Mono", "Bold", "fonts-dejavu-core"};
inline constexpr FaceName kDejaVuSans{"DejaVu Sans", "Book", "fonts-dejavu-core"};
inline constexpr FaceName kIbm3270SemiCondensed{"IBM 3270 Semi-Condensed", "Condensed", "fonts-3270"};
// The typewriter face. (Courier Prime is not usable: the bold, italic and regular files of
// Debian's package all name themselves "Courier Prime Regular", so fontconfig cannot tell
// them apart and would hand out whichever it lists first.)
inline constexpr FaceName kTeXGyreCursorBold{"TeX Gyre Cursor", "Bold", "fonts-texgyre"};
} // namespace faces

// Every face the generator draws with, also the one the SVG pictures' lettering asks
// librsvg for ("Bebas Neue" bold).
const std::vector<FaceName>& AllFaces();

// A face file as fontconfig reports it: path and index of the face inside the file.
struct FaceFile
{
    std::string path;
    int index = 0;
};

// Finds a face through fontconfig (FcFontMatch on family and style). Only a match that
// carries both the family and the style asked for is accepted: fontconfig always answers with
// its nearest face, and a look-alike would change the generated pictures from one machine to
// another. On failure the message names what fontconfig offered and the package to install.
// Results are remembered; safe to call from several threads.
bool FindFace(const FaceName& face, FaceFile& file, std::string& error);

// Looks up every face of AllFaces(); false with one line per missing face.
bool CheckAllFaces(std::string& error);

} // namespace assetgen
