#include "Classes/Tessaly/tests/Screenshot.h"

#include "Classes/Tessaly/tests/PlayerProcess.h"

#include <gtest/gtest.h>

#include <png.h>

bool ReadScreenshot(const std::string& path, Screenshot& image, std::string& error)
{
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0)
    {
        error = png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    image.width = png.width;
    image.height = png.height;
    image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0)
    {
        error = png.message;
        return false;
    }
    return true;
}

void ReadPlayerFrame(const std::string& path, Screenshot& image)
{
    std::string error;
    ASSERT_TRUE(ReadScreenshot(path, image, error)) << error;
    ASSERT_EQ(image.width, 1334u);
    ASSERT_EQ(image.height, 750u);
}

bool PlaySceneToScreenshot(const TemporaryFolder& state, const std::string& scene, int frames, double fixedDelta,
                           Screenshot& image, std::string& error, PlayerRun* run)
{
    const std::string bundle = BuildBundleFromContent(state, {{PlaySceneAlone(scene)}, {}, {}}, error);
    if (bundle.empty())
        return false;
    const std::string screenshot = state.Path() + "/frame.png";
    const PlayerRun played = RunPlayer({"--bundle", bundle, "--frames", std::to_string(frames), "--fixed-dt",
                                        std::to_string(fixedDelta), "--screenshot", screenshot},
                                       state.Path());
    if (run != nullptr)
        *run = played;
    if (played.exitCode != 0)
    {
        error = "the player exited with " + std::to_string(played.exitCode) + ":\n" + played.output + played.errors;
        return false;
    }
    return ReadScreenshot(screenshot, image, error);
}

void ExpectPixels(const Screenshot& image, const std::vector<ExpectedPixel>& expected, int tolerance)
{
    for (const ExpectedPixel& pixel : expected)
    {
        const uint8_t* rgba = image.At(pixel.x, pixel.y);
        EXPECT_NEAR(rgba[0], pixel.r, tolerance) << pixel.what;
        EXPECT_NEAR(rgba[1], pixel.g, tolerance) << pixel.what;
        EXPECT_NEAR(rgba[2], pixel.b, tolerance) << pixel.what;
    }
}
