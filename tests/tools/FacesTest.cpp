// The generator's faces are found through fontconfig by family and style, and a face that is
// not installed is refused with the package to install rather than replaced by a look-alike.

#include "tools/assetgen/core/Faces.h"
#include "tools/assetgen/core/Typeface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

using assetgen::FaceFile;
using assetgen::FaceName;

TEST(Faces, EveryFaceIsFoundAsAskedFor)
{
    for (const FaceName& face : assetgen::AllFaces())
    {
        FaceFile file;
        std::string error;
        ASSERT_TRUE(assetgen::FindFace(face, file, error)) << error;
        EXPECT_TRUE(std::filesystem::is_regular_file(file.path)) << face.Describe() << ": " << file.path;
        assetgen::Typeface typeface;
        EXPECT_TRUE(typeface.Open(face, 20, &error)) << error;
    }
    std::string error;
    EXPECT_TRUE(assetgen::CheckAllFaces(error)) << error;
}

TEST(Faces, NoLookAlikeIsAccepted)
{
    struct Case
    {
        FaceName face;
        const char* offered; // what fontconfig has instead, named in the message ("" to skip)
    } cases[] = {
        // A family nobody has: fontconfig answers with its default sans-serif.
        {{"Zq Missing Typeface", "Bold", "fonts-zq-missing"}, ""},
        // An installed family in a style it does not have: fontconfig picks another style.
        {{"Bebas Neue", "Heavy Italic", "fonts-bebas-neue"}, "Bebas Neue"},
        {{"DejaVu Sans Mono", "Condensed Bold", "fonts-dejavu-core"}, "DejaVu Sans Mono"},
    };
    for (const Case& c : cases)
    {
        FaceFile file;
        std::string error;
        EXPECT_FALSE(assetgen::FindFace(c.face, file, error)) << c.face.Describe() << " -> " << file.path;
        EXPECT_NE(error.find("\"" + c.face.Describe() + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("install the package ") + c.face.package), std::string::npos)
            << error;
        EXPECT_NE(error.find(std::string("instead")), std::string::npos) << error;
        if (c.offered[0] != '\0')
        {
            EXPECT_NE(error.find(c.offered), std::string::npos) << error;
        }

        assetgen::Typeface typeface;
        std::string openError;
        EXPECT_FALSE(typeface.Open(c.face, 20, &openError));
        EXPECT_EQ(openError, error);
    }
}

} // namespace
