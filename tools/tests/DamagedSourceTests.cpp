#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "Runtime/Files/FileUtilities.h"
#include "tools/Content/PngImage.h"
#include "tools/Content/ShaderAsset.h"

namespace
{
std::string ContentFile(const char* relativePath)
{
    std::ifstream in(std::string(TESSALY_CONTENT_DIR "/") + relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WriteTemporary(const char* name, const std::string& bytes)
{
    const std::string path = testing::TempDir() + name;
    EXPECT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path.c_str()));
    return path;
}

// The line an error of the form "PATH:LINE: reason" names, with its reason on the same line; none when the
// error is not of that form or names another file.
std::optional<size_t> NamedLine(const std::string& error, const std::string& path)
{
    if (error.compare(0, path.size(), path) != 0 || error.size() <= path.size() || error[path.size()] != ':')
        return std::nullopt;
    const size_t digits = path.size() + 1;
    const size_t colon = error.find_first_not_of("0123456789", digits);
    if (colon == std::string::npos || colon == digits || error.compare(colon, 2, ": ") != 0 ||
        error.size() == colon + 2 || error.find_first_of("\r\n", colon) != std::string::npos)
        return std::nullopt;
    return std::stoul(error.substr(digits, colon - digits));
}

// A source cut anywhere is refused with "FILE:LINE: reason", its line one the cut text has.
TEST(DamagedSources, AShaderSourceCutAnywhereIsNamedWithItsFileLineAndReason)
{
    const std::string source = ContentFile("Shaders/UnlitColor.shader.json");
    ASSERT_FALSE(source.empty());
    for (size_t eighth = 1; eighth < 8; eighth++)
    {
        const std::string cut = source.substr(0, source.size() * eighth / 8);
        SCOPED_TRACE(cut.size());
        const std::string path = WriteTemporary("cut.shader.json", cut);

        TypeTree tree(kMemTypeTree);
        dynamic_array<uint8_t> data(kMemTempAlloc);
        std::string error;
        EXPECT_FALSE(BuildShaderAsset(path.c_str(), nullptr, tree, data, error));
        const std::optional<size_t> line = NamedLine(error, path);
        ASSERT_TRUE(line.has_value()) << error;
        EXPECT_LE(*line, size_t(std::count(cut.begin(), cut.end(), '\n')) + 1) << error;

        ShaderDeclarations declarations;
        error.clear();
        EXPECT_FALSE(ReadShaderDeclarations(path.c_str(), declarations, error));
        EXPECT_TRUE(NamedLine(error, path).has_value()) << error;
    }
}

// Cut before its image data ends (a picture that lacks only its end chunk still decodes whole).
TEST(DamagedSources, APictureCutAnywhereIsNamedWithItsFileAndReason)
{
    const std::string picture = ContentFile("Textures/Crate.png");
    ASSERT_FALSE(picture.empty());
    for (size_t cut : {size_t(0), size_t(7), size_t(30), picture.size() / 2})
    {
        SCOPED_TRACE(cut);
        const std::string path = WriteTemporary("cut.png", picture.substr(0, cut));
        PngImage image;
        std::string error;
        EXPECT_FALSE(DecodePngFile(path.c_str(), 2048, image, error));
        EXPECT_EQ(error, "'" + path + "' does not decode as a PNG");
        EXPECT_TRUE(image.rgba.empty());
    }
}
} // namespace
