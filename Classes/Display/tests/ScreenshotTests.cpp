#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <png.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/Screenshot.h"
#include "Classes/Display/tests/DisplayTestSupport.h"
#include "Runtime/GfxDevice/GfxDevice.h"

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

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void PresentBlackFrame()
{
    EnsureDisplayStack();
    MainDisplay().recreateSurface(Params());
    const float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    RenderClearFrame(color);
    DisplayManager::Instance().present();
}

// A folder of the test's own, removed with what is left in it.
class ScreenshotFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = TempPath("screenshots-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
    std::string m_Folder;
};
} // namespace

// The surface's alpha is what the renderer left there; the picture shows the colours, opaque.
TEST(Screenshot, WritesTheLastPresentedFrameOfTheSurfaceSizeOpaque)
{
    EnsureDisplayStack();
    MainDisplay().recreateSurface(Params());
    const float color[4] = {0.2f, 0.4f, 0.6f, 0.0f};
    RenderClearFrame(color);
    DisplayManager::Instance().present();

    const std::string path = TempPath("frame.png");
    std::string reason;
    ASSERT_TRUE(WriteLastPresentedFrameAsPNG(path.c_str(), reason)) << reason;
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
    // The calls above went behind the device's state cache: the next clear must set its colour again.
    GfxDeviceInstance()->ResetCachedState();
    DisplayManager::Instance().present();

    const std::string path = TempPath("rows.png");
    std::string reason;
    ASSERT_TRUE(WriteLastPresentedFrameAsPNG(path.c_str(), reason)) << reason;
    DecodedPNG png;
    ASSERT_TRUE(ReadPNG(path, png));
    std::remove(path.c_str());
    EXPECT_EQ(png.rgba[0], 0);
    EXPECT_EQ(png.rgba[static_cast<size_t>(kSystemHeight - 1) * kSystemWidth * 4], 255);
}

// Each fails for root as well; whatever was at the path before is still there afterwards.
TEST_F(ScreenshotFolder, APathThatCannotBeWrittenGivesTheSystemsReasonAndRemovesNothing)
{
    PresentBlackFrame();
    const std::string regularFile = m_Folder + "/regular";
    std::ofstream(regularFile) << "kept";
    const struct
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {m_Folder + "/missing/frame.png", "No such file or directory"},
        {regularFile + "/frame.png", "Not a directory"},
        {m_Folder, "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases)
    {
        std::string reason;
        EXPECT_FALSE(WriteLastPresentedFrameAsPNG(c.path.c_str(), reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    struct stat device
    {
    };
    ASSERT_EQ(stat("/dev/full", &device), 0) << "the device was removed";
    EXPECT_TRUE(S_ISCHR(device.st_mode));
    EXPECT_EQ(ReadFile(regularFile), "kept");
    EXPECT_EQ(Entries(), std::vector<std::string>{"regular"});
}

TEST_F(ScreenshotFolder, AnExistingFileThatCannotBeReplacedInFullStaysAsItWas)
{
    PresentBlackFrame();
    const std::string path = m_Folder + "/frame.png";
    std::ofstream(path) << "the earlier picture";
    // Writes past a few bytes fail (EFBIG), as on a disk that fills up during the write.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const sighandler_t previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    const bool written = WriteLastPresentedFrameAsPNG(path.c_str(), reason);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(ReadFile(path), "the earlier picture");
    EXPECT_EQ(Entries(), std::vector<std::string>{"frame.png"});
}

TEST_F(ScreenshotFolder, AnExistingFileIsReplacedWholeAndKeepsItsPermissions)
{
    PresentBlackFrame();
    const std::string path = m_Folder + "/frame.png";
    std::ofstream(path) << "the earlier picture";
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::string reason;
    ASSERT_TRUE(WriteLastPresentedFrameAsPNG(path.c_str(), reason)) << reason;
    DecodedPNG png;
    EXPECT_TRUE(ReadPNG(path, png));
    EXPECT_EQ(png.width, kSystemWidth);
    struct stat info
    {
    };
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"frame.png"});
}
