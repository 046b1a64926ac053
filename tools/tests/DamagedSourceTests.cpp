#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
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
        const std::regex named(std::regex_replace(path, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                               R"(:(\d+): .+)");
        std::smatch match;

        TypeTree tree(kMemTypeTree);
        dynamic_array<uint8_t> data(kMemTempAlloc);
        std::string error;
        EXPECT_FALSE(BuildShaderAsset(path.c_str(), nullptr, tree, data, error));
        ASSERT_TRUE(std::regex_match(error, match, named)) << error;
        EXPECT_LE(std::stoul(match[1]), size_t(std::count(cut.begin(), cut.end(), '\n')) + 1) << error;

        ShaderDeclarations declarations;
        error.clear();
        EXPECT_FALSE(ReadShaderDeclarations(path.c_str(), declarations, error));
        EXPECT_TRUE(std::regex_match(error, named)) << error;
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
