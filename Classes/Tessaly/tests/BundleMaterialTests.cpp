#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// An unlit material authored in the sources' JSON form beside the sample's shared assets, with the
// shader asset the content tool builds from its source; each component a whole number of 255ths.
const char* const kSharedAssetsAnchor = R"({"class": "Shader", "id": 3, "source": "Shaders/Lit.shader.json"},)";
const char* const kFlatMaterial = R"(
  {"class": "Shader", "id": 30, "source": "Shaders/UnlitColor.shader.json"},
  {"class": "Material", "id": 31, "fields": {"m_Name": "Flat", "m_Shader": {"m_FileID": 0, "m_PathID": 30},
    "m_SavedProperties": {"m_TexEnvs": [], "m_Colors": [{"first": {"name": "_Color"},
      "second": {"r": 0.2, "g": 0.4, "b": 0.6, "a": 1}}]}}},)";

// A camera three units in front of the sample's crate mesh, drawn with that material on black.
const char* const kFlatScene = R"({"externals": ["Assets/Shared.tessaly"],
 "objects": [
  {"class": "GameObject", "id": 1, "fields": {
    "m_Component": [{"component": {"m_FileID": 0, "m_PathID": 2}}, {"component": {"m_FileID": 0, "m_PathID": 3}}],
    "m_Name": "Camera", "m_IsActive": true}},
  {"class": "Transform", "id": 2, "fields": {
    "m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_LocalPosition": {"x": 0, "y": 0, "z": -3}}},
  {"class": "Camera", "id": 3, "fields": {
    "m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": true, "m_ClearFlags": 2,
    "m_BackGroundColor": {"r": 0, "g": 0, "b": 0, "a": 1}}},
  {"class": "GameObject", "id": 4, "fields": {
    "m_Component": [{"component": {"m_FileID": 0, "m_PathID": 5}}, {"component": {"m_FileID": 0, "m_PathID": 6}},
                    {"component": {"m_FileID": 0, "m_PathID": 7}}],
    "m_Name": "Box", "m_IsActive": true}},
  {"class": "Transform", "id": 5, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 4}}},
  {"class": "MeshFilter", "id": 6, "fields": {
    "m_GameObject": {"m_FileID": 0, "m_PathID": 4}, "m_Mesh": {"m_FileID": 1, "m_PathID": 7}}},
  {"class": "MeshRenderer", "id": 7, "fields": {
    "m_GameObject": {"m_FileID": 0, "m_PathID": 4}, "m_Enabled": true,
    "m_Materials": [{"m_FileID": 1, "m_PathID": 31}]}}
]})";

struct ColorSpaceCase
{
    const char* name;
    int activeColorSpace;
    uint8_t expected[3];
    int tolerance;
};

void PrintTo(const ColorSpaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class BundleMaterial : public testing::TestWithParam<ColorSpaceCase>
{
};

// The material travels as the player loads it: from the bundle's shared assets, its shader asset
// resolved by reference, its saved colour into the sheet the pass reads. The box's middle is _Color,
// the corners the camera's black.
TEST_P(BundleMaterial, ABundlesMaterialDrawsItsColour)
{
    const ColorSpaceCase& c = GetParam();
    ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    TemporaryFolder state;
    BundleEdit edit;
    edit.replacements = {
        {"\"scenes\": [\"Assets/Scenes/Main.tessaly\", \"Assets/Scenes/Extra.tessaly\"]",
         "\"scenes\": [\"Assets/Scenes/Flat.tessaly\"]"},
        {"\"m_ShowTessalySplashLogo\": false",
         "\"m_ShowTessalySplashLogo\": false, \"m_ActiveColorSpace\": " + std::to_string(c.activeColorSpace)}};
    edit.sourceReplacements = {
        {"Assets/Shared.tessaly", kSharedAssetsAnchor, std::string(kSharedAssetsAnchor) + kFlatMaterial}};
    edit.files = {{"Assets/Scenes/Flat.tessaly", kFlatScene}};
    std::string error;
    const std::string bundle = BuildBundleFromContent(state, edit, error);
    ASSERT_FALSE(bundle.empty()) << error;

    const std::string path = state.Path() + "/frame.png";
    const PlayerRun run =
        RunPlayer({"--bundle", bundle, "--frames", "3", "--fixed-dt", "0.02", "--screenshot", path}, state.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
    Screenshot image;
    ASSERT_TRUE(ReadScreenshot(path, image, error)) << error;

    const uint8_t* middle = image.At(image.width / 2, image.height / 2);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_LE(std::abs(int(middle[channel]) - int(c.expected[channel])), c.tolerance) << "channel " << channel;
    for (uint32_t x : {0u, image.width - 1})
        for (uint32_t y : {0u, image.height - 1})
            EXPECT_EQ(int(image.At(x, y)[0]) + int(image.At(x, y)[1]) + int(image.At(x, y)[2]), 0) << x << ", " << y;
}

// In linear space the sheet holds the colour's linear value, which the frame's 8-bit target keeps:
// 0.2, 0.4, 0.6 become 0.0331, 0.1329, 0.3185, within one step of the sRGB curve.
INSTANTIATE_TEST_SUITE_P(ColorSpaces, BundleMaterial,
                         testing::Values(ColorSpaceCase{"Gamma", 0, {51, 102, 153}, 0},
                                         ColorSpaceCase{"Linear", 1, {8, 34, 81}, 1}),
                         [](const testing::TestParamInfo<ColorSpaceCase>& info)
                         { return std::string(info.param.name); });
} // namespace
