#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/Screenshot.h"
#include "Classes/Display/tests/DisplayTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace displaytest;

namespace
{
struct DecodedPNG
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

bool ReadPNG(const std::string& path, DecodedPNG& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

std::string TempPath(const char* name)
{
    return std::string(testing::TempDir()) + "/" + std::to_string(getpid()) + "-" + name;
}
} // namespace

TEST(Screenshot, WritesTheLastPresentedFrameOfTheSurfaceSize)
{
    EnsureDisplayStack();
    MainDisplay().recreateSurface(Params());
    const float color[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    RenderClearFrame(color);
    DisplayManager::Instance().present();

    const std::string path = TempPath("frame.png");
    ASSERT_TRUE(WriteLastPresentedFrameAsPNG(path.c_str()));
    DecodedPNG png;
    ASSERT_TRUE(ReadPNG(path, png));
    std::remove(path.c_str());
    EXPECT_EQ(png.width, kSystemWidth);
    EXPECT_EQ(png.height, kSystemHeight);
    for (size_t i = 0; i < png.rgba.size(); i += 4)
    {
        ASSERT_NEAR(png.rgba[i], ChannelByte(color[0]), 1) << i;
        ASSERT_NEAR(png.rgba[i + 1], ChannelByte(color[1]), 1) << i;
        ASSERT_NEAR(png.rgba[i + 2], ChannelByte(color[2]), 1) << i;
        ASSERT_EQ(png.rgba[i + 3], 255) << i;
    }
}

TEST(Screenshot, KeepsRowsTopDown)
{
    EnsureDisplayStack();
    MainDisplay().recreateSurface(Params());
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    RenderClearFrame(black);
    // GL's bottom row white: it must be the image's last row.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kSystemWidth, 1);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    DisplayManager::Instance().present();

    const std::string path = TempPath("rows.png");
    ASSERT_TRUE(WriteLastPresentedFrameAsPNG(path.c_str()));
    DecodedPNG png;
    ASSERT_TRUE(ReadPNG(path, png));
    std::remove(path.c_str());
    EXPECT_EQ(png.rgba[0], 0);
    EXPECT_EQ(png.rgba[static_cast<size_t>(kSystemHeight - 1) * kSystemWidth * 4], 255);
}

TEST(Screenshot, AFileThatCannotBeWrittenIsReported)
{
    EnsureDisplayStack();
    MainDisplay().recreateSurface(Params());
    const float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    RenderClearFrame(color);
    DisplayManager::Instance().present();
    LogCapture log;
    EXPECT_FALSE(WriteLastPresentedFrameAsPNG("/nonexistent-folder/frame.png"));
    EXPECT_TRUE(log.Contains("Failed to write screenshot /nonexistent-folder/frame.png"));
}
