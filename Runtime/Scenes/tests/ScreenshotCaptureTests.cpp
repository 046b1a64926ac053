#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Scenes/ScreenshotCapture.h"
#include "Runtime/Scenes/ScreenshotRenderingService.h"
#include "Runtime/Scenes/tests/ScenesTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr int kScreenWidth = 100;
constexpr int kScreenHeight = 50;

class FixedScreen : public ScreenManager
{
public:
    int GetWidth() const override { return kScreenWidth; }
    int GetHeight() const override { return kScreenHeight; }
};

// The back buffer: pixel (x, y) of the n-th read-back holds (n, x, y) in its red, green and blue; read-backs
// from number s_FailFrom on fail.
class ReadbackDevice : public TestGfxDevice
{
public:
    explicit ReadbackDevice(GfxDeviceRenderer renderer) : TestGfxDevice(renderer) {}
    bool ReadbackPixels(int x, int y, int width, int height, uint8_t* rgba) override
    {
        const int read = s_Readbacks++;
        if ((s_FailFrom >= 0 && read >= s_FailFrom) || x != 0 || y != 0)
            return false;
        for (int j = 0; j < height; j++)
        {
            for (int i = 0; i < width; i++)
            {
                uint8_t* pixel = rgba + (static_cast<size_t>(j) * width + i) * 4;
                pixel[0] = static_cast<uint8_t>(read);
                pixel[1] = static_cast<uint8_t>(i);
                pixel[2] = static_cast<uint8_t>(j);
                pixel[3] = 255;
            }
        }
        return true;
    }
    static int s_Readbacks;
    static int s_FailFrom;
};
int ReadbackDevice::s_Readbacks = 0;
int ReadbackDevice::s_FailFrom = -1;

// Camera 1 is perspective, camera 2 orthographic; texture 10 is a mip-mapped 2D texture, 11 has no mips.
class RecordingRenderer : public ScreenshotRenderingService
{
public:
    struct CameraState
    {
        Rectf viewport = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
        bool automatic = true;
        bool orthographic = false;
        Matrix4x4f projection;
    };

    RecordingRenderer()
    {
        cameras[1].projection.MakeIdentity();
        cameras[2].projection.MakeIdentity();
        cameras[2].orthographic = true;
        cameras[1].viewport = Rectf(0.0f, 0.0f, 0.5f, 1.0f);
        mipBias[10] = 0.0f;
        mipBias[11] = 0.5f;
    }

    void CollectCameras(dynamic_array<int32_t>& ids) override
    {
        for (const auto& [id, camera] : cameras)
            ids.push_back(id);
    }
    Rectf GetNormalizedViewport(int32_t camera) override { return cameras[camera].viewport; }
    void SetNormalizedViewport(int32_t camera, const Rectf& viewport) override { cameras[camera].viewport = viewport; }
    void ResetProjection(int32_t camera) override
    {
        cameras[camera].automatic = true;
        cameras[camera].projection.MakeIdentity();
    }
    Rectf ComputePixelRect(int32_t) override { return Rectf(0.0f, 0.0f, 100.0f, 50.0f); }
    bool IsOrthographic(int32_t camera) override { return cameras[camera].orthographic; }
    Matrix4x4f GetProjection(int32_t camera) override { return cameras[camera].projection; }
    void SetProjection(int32_t camera, const Matrix4x4f& projection) override
    {
        cameras[camera].projection = projection;
        cameras[camera].automatic = false;
    }
    bool Exists(int32_t camera) override { return cameras.count(camera) != 0; }

    void CollectTextures(dynamic_array<int32_t>& ids) override
    {
        for (const auto& [id, bias] : mipBias)
            ids.push_back(id);
    }
    bool IsMipmapped2D(int32_t texture) override { return texture == 10; }
    float GetMipBias(int32_t texture) override { return mipBias[texture]; }
    void SetMipBias(int32_t texture, float bias) override { mipBias[texture] = bias; }
    void ApplySettings(int32_t texture) override { applied.push_back(texture); }
    void GetAnisotropicLimits(int& lower, int& upper) override
    {
        lower = anisotropic[0];
        upper = anisotropic[1];
    }
    void SetAnisotropicLimits(int lower, int upper) override
    {
        anisotropic[0] = lower;
        anisotropic[1] = upper;
    }
    bool GetSRGBWrite() override { return sRGBWrite; }
    void SetSRGBWrite(bool enabled) override { sRGBWrite = enabled; }

    // What each tile's render saw.
    void RenderCameras() override
    {
        frames.push_back(Frame{cameras[1].projection, cameras[2].projection, mipBias[10], mipBias[11], anisotropic[0],
                               sRGBWrite, false});
    }
    void RenderImmediateGUI() override { frames.back().guiSRGBWrite = sRGBWrite; }
    void RenderScreenSpaceOverlay() override { EXPECT_EQ(sRGBWrite, frames.back().sRGBWrite); }

    struct Frame
    {
        Matrix4x4f perspective;
        Matrix4x4f orthographic;
        float mipBias10;
        float mipBias11;
        int anisotropicLower;
        bool sRGBWrite;
        bool guiSRGBWrite;
    };
    std::map<int32_t, CameraState> cameras;
    std::map<int32_t, float> mipBias;
    std::vector<int32_t> applied;
    int anisotropic[2] = {1, 9};
    bool sRGBWrite = true;
    std::vector<Frame> frames;
};

struct DecodedPNG
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colourType = -1;
    int bitDepth = 0;
    std::vector<std::vector<uint8_t>> rows;

    // The pixel at (x, y) counted from the bottom row, as the back buffer counts.
    std::vector<uint8_t> At(size_t x, size_t y) const
    {
        const std::vector<uint8_t>& row = rows[height - 1 - y];
        return {row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
    }
};

bool DecodePNG(const std::string& path, DecodedPNG& decoded)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_read_info(png, info);
        decoded.width = png_get_image_width(png, info);
        decoded.height = png_get_image_height(png, info);
        decoded.colourType = png_get_color_type(png, info);
        decoded.bitDepth = png_get_bit_depth(png, info);
        decoded.rows.assign(decoded.height, std::vector<uint8_t>(png_get_rowbytes(png, info)));
        for (std::vector<uint8_t>& row : decoded.rows)
            png_read_row(png, row.data(), nullptr);
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok;
}

class ScreenshotCaptureTest : public filesystemtest::FileSystemRootTest
{
protected:
    void SetUp() override
    {
        ReadbackDevice::s_Readbacks = 0;
        ReadbackDevice::s_FailFrom = -1;
        SelectRenderingAPIForTest(kRenderingAPIMetal);
        RegisterGfxDeviceFactory(kGfxRendererMetal,
                                 [](GfxDeviceRenderer renderer) -> GfxDevice* { return new ReadbackDevice(renderer); });
        ASSERT_NE(CreateGfxDevice(0), nullptr);
        InitScreenManager(new FixedScreen());
    }
    void TearDown() override
    {
        JoinScreenshotStoreThread();
        SetScreenshotRenderingService(nullptr);
        ReleaseScreenManager();
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
    }

    // Captures and waits for the file; false when none was written.
    bool CaptureAndDecode(const std::string& name, int32_t superSize, DecodedPNG& decoded)
    {
        const std::string path = m_Folder / name;
        QueueScreenshot(path.c_str(), superSize);
        EXPECT_TRUE(HasPendingScreenshot());
        CapturePendingScreenshot();
        EXPECT_FALSE(HasPendingScreenshot());
        JoinScreenshotStoreThread();
        return DecodePNG(path, decoded);
    }
};

TEST_F(ScreenshotCaptureTest, AFactorBelowTwoWritesTheBackBufferAsAnRGBPicture)
{
    for (int32_t superSize : {0, 1, -3})
    {
        SCOPED_TRACE(superSize);
        ReadbackDevice::s_Readbacks = 0;
        DecodedPNG picture;
        ASSERT_TRUE(CaptureAndDecode("plain" + std::to_string(superSize) + ".png", superSize, picture));
        EXPECT_EQ(picture.width, 100u);
        EXPECT_EQ(picture.height, 50u);
        EXPECT_EQ(picture.colourType, PNG_COLOR_TYPE_RGB);
        EXPECT_EQ(picture.bitDepth, 8);
        EXPECT_EQ(ReadbackDevice::s_Readbacks, 1);
        // The picture's top row is the back buffer's last.
        EXPECT_EQ(picture.rows[0][2], 49);
        EXPECT_EQ(picture.At(7, 3), (std::vector<uint8_t>{0, 7, 3}));
    }
}

TEST_F(ScreenshotCaptureTest, NothingIsReadOrWrittenWithoutARequest)
{
    CapturePendingScreenshot();
    EXPECT_EQ(ReadbackDevice::s_Readbacks, 0);
}

TEST_F(ScreenshotCaptureTest, AFailedReadBackFailsTheCaptureAndSaysSo)
{
    struct Case
    {
        int32_t superSize;
        int failFrom;
    };
    // The plain frame; the first, a middle and the last tile of supersized ones.
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{2, 2}, Case{3, 8}})
    {
        SCOPED_TRACE(testing::Message() << c.superSize << " " << c.failFrom);
        ReadbackDevice::s_Readbacks = 0;
        ReadbackDevice::s_FailFrom = c.failFrom;
        RecordingRenderer renderer;
        SetScreenshotRenderingService(&renderer);
        LogCapture log;
        DecodedPNG picture;
        const std::string name = "failed" + std::to_string(c.superSize) + "_" + std::to_string(c.failFrom) + ".png";
        EXPECT_FALSE(CaptureAndDecode(name, c.superSize, picture));
        EXPECT_EQ(log.Count("Failed to capture screen shot"), 1);
        EXPECT_FALSE(filesystemtest::PathIsThere(m_Folder / name));
        // No tile is rendered after the one that could not be read, and what the tiles changed is back.
        EXPECT_EQ(ReadbackDevice::s_Readbacks, c.failFrom + 1);
        EXPECT_FLOAT_EQ(renderer.mipBias[10], 0.0f);
        EXPECT_EQ(renderer.anisotropic[0], 1);
        EXPECT_TRUE(renderer.cameras[1].automatic);
        SetScreenshotRenderingService(nullptr);
    }
}

TEST_F(ScreenshotCaptureTest, AnUnwritablePathFailsTheStore)
{
    LogCapture log;
    DecodedPNG picture;
    EXPECT_FALSE(CaptureAndDecode("missing/folder/shot.png", 1, picture));
    EXPECT_TRUE(log.Contains("Failed to store screen shot"));
}

TEST_F(ScreenshotCaptureTest, FactorTwoInterleavesShiftedTilesAndPutsEverythingBack)
{
    RecordingRenderer renderer;
    SetScreenshotRenderingService(&renderer);
    DecodedPNG picture;
    ASSERT_TRUE(CaptureAndDecode("super.png", 2, picture));
    EXPECT_EQ(picture.width, 200u);
    EXPECT_EQ(picture.height, 100u);
    // Tiles are read in row-major order: tile 0 is row 0 column 0, tile 1 column 1, tile 2 row 1.
    EXPECT_EQ(picture.At(0, 0), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(picture.At(1, 0), (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(picture.At(0, 1), (std::vector<uint8_t>{2, 0, 0}));
    EXPECT_EQ(picture.At(3, 1), (std::vector<uint8_t>{3, 1, 0}));
    EXPECT_EQ(picture.At(2, 0), (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_EQ(picture.At(199, 99), (std::vector<uint8_t>{3, 99, 49}));

    // Each tile moves the picture by its fraction of a pixel: (c / n - 0.5) / (width / 2).
    ASSERT_EQ(renderer.frames.size(), 4u);
    const float dx[2] = {-0.5f / 50.0f, 0.0f};
    const float dy[2] = {-0.5f / 25.0f, 0.0f};
    for (int tile = 0; tile < 4; tile++)
    {
        SCOPED_TRACE(tile);
        const RecordingRenderer::Frame& frame = renderer.frames[static_cast<size_t>(tile)];
        const int row = tile / 2;
        const int column = tile % 2;
        EXPECT_FLOAT_EQ(frame.perspective[8], dx[column]);
        EXPECT_FLOAT_EQ(frame.perspective[9], dy[row]);
        EXPECT_FLOAT_EQ(frame.orthographic[12], -dx[column]);
        EXPECT_FLOAT_EQ(frame.orthographic[13], -dy[row]);
        EXPECT_FLOAT_EQ(frame.mipBias10, -2.0f);
        EXPECT_FLOAT_EQ(frame.mipBias11, 0.5f);
        EXPECT_EQ(frame.anisotropicLower, 16);
        EXPECT_TRUE(frame.sRGBWrite);
        EXPECT_FALSE(frame.guiSRGBWrite);
    }
    for (const auto& [id, camera] : renderer.cameras)
    {
        EXPECT_TRUE(camera.automatic) << id;
        EXPECT_FLOAT_EQ(camera.projection[8], 0.0f) << id;
    }
    EXPECT_EQ(renderer.cameras[1].viewport, Rectf(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(renderer.mipBias[10], 0.0f);
    EXPECT_FLOAT_EQ(renderer.mipBias[11], 0.5f);
    EXPECT_EQ(renderer.anisotropic[0], 1);
    EXPECT_EQ(renderer.anisotropic[1], 9);
    EXPECT_TRUE(renderer.sRGBWrite);
    EXPECT_EQ(renderer.applied, (std::vector<int32_t>{10, 11, 10, 11}));
}

TEST(ScreenshotSuperSizeTest, TheFactorIsLoweredUntilThePictureFitsIn32BitByteCounts)
{
    const struct
    {
        int32_t width, height, superSize, expected;
    } cases[] = {
        {100, 50, 2, 2},           {100, 50, 327, 327},  {100, 50, 328, 327}, {100, 50, 0x7FFFFFFF, 327},
        {1, 1, 0x7FFFFFFF, 23170}, {65536, 65536, 4, 1}, {100, 50, 1, 1},     {100, 50, -5, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampScreenshotSuperSize(c.width, c.height, c.superSize), c.expected)
            << c.width << "x" << c.height << " at " << c.superSize;
}
} // namespace
