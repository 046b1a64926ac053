#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/CubemapArray.h"
#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2DArray.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{

constexpr int kWidth = 80;
constexpr int kHeight = 120;
const uint32_t kPositionChannel = 1u << kVertexChannelPosition;

// Samples slice (or layer) floor(x / 20) of the texture at the fragment's column: four bands across
// the target, one per slice.
const char* const kArraySource = R"(#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp sampler2DArray _MainTex;
#ifdef VERTEX
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out lowp vec4 fragment;
void main() { fragment = texture(_MainTex, vec3(0.5, 0.5, floor(gl_FragCoord.x / 20.0))); }
#endif
)";
const char* const kVolumeSource = R"(#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp sampler3D _MainTex;
#ifdef VERTEX
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out lowp vec4 fragment;
void main() { fragment = texture(_MainTex, vec3(0.5, 0.5, (floor(gl_FragCoord.x / 20.0) + 0.5) / 4.0)); }
#endif
)";

// Face f of the cube (+x, -x, +y, -y, +z, -z) at band f % 4 of row f / 4, 20x60 pixels each; black past
// the sixth band.
const char* const kCubeSource = R"(#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp samplerCube _MainTex;
#ifdef VERTEX
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out lowp vec4 fragment;
void main()
{
    const highp vec3 directions[6] = vec3[6](vec3(1.0, 0.0, 0.0), vec3(-1.0, 0.0, 0.0), vec3(0.0, 1.0, 0.0),
                                             vec3(0.0, -1.0, 0.0), vec3(0.0, 0.0, 1.0), vec3(0.0, 0.0, -1.0));
    int face = int(gl_FragCoord.x / 20.0) + 4 * int(gl_FragCoord.y / 60.0);
    fragment = face < 6 ? texture(_MainTex, directions[face]) : vec4(0.0);
}
#endif
)";

struct Pixel
{
    uint8_t r, g, b, a;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a);
}

const Pixel kSliceColors[4] = {{230, 20, 40, 255}, {10, 200, 90, 255}, {60, 80, 250, 255}, {255, 255, 0, 255}};

class ArrayTexturesGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        device = glestest::DrawIntoMainTarget();
        const float black[4] = {0, 0, 0, 1};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
    }
    void TearDown() override
    {
        EXPECT_TRUE(device->GL().CheckGLError("array textures", __FILE__, __LINE__));
        for (Object* object : objects)
        {
            object->CleanupBeforeDestroy();
            Object::DestroyAndFree(object);
        }
        device->ResetCachedState();
    }

    template <class T> T& Produce()
    {
        Object* object = Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        objects.push_back(object);
        return *static_cast<T*>(object);
    }

    // Two triangles over a w x h target in its pixels, clockwise on the screen.
    void DrawQuad(float left, float bottom, float right, float top, const float* color = nullptr)
    {
        const uint32_t channels = kPositionChannel | (color ? 1u << kVertexChannelColor : 0u);
        device->ImmediateBegin(kPrimitiveTriangles, &channels);
        if (color)
            device->ImmediateColor(color[0], color[1], color[2], color[3]);
        for (const auto& [x, y] : {std::pair{left, bottom}, std::pair{left, top}, std::pair{right, top},
                                   std::pair{left, bottom}, std::pair{right, top}, std::pair{right, bottom}})
            device->ImmediateVertex(x, y, 0.0f);
        device->ImmediateEnd();
    }

    // Point sampling, so that each band is one texel's exact colour.
    template <class T> void PointSampled(T& texture)
    {
        texture.GetSettings().m_FilterMode = 0;
        texture.GetSettings().m_WrapMode = 1;
    }

    void ExpectBands()
    {
        const std::vector<uint8_t> pixels = glestest::ReadBackMainTarget(*device);
        for (int band = 0; band < 4; ++band)
            for (int y : {2, kHeight - 3})
            {
                const int x = band * 20 + 10;
                Pixel p;
                std::memcpy(&p, &pixels[(size_t(y) * kWidth + x) * 4], 4);
                EXPECT_EQ(p, kSliceColors[band]) << "band " << band << " row " << y;
            }
    }

    GfxDeviceGLES* device = nullptr;
    std::vector<Object*> objects;
};

TEST_F(ArrayTexturesGLES, EachArraySliceSamplesItsOwnColour)
{
    Texture2DArray& array = Produce<Texture2DArray>();
    ASSERT_TRUE(array.InitTexture(4, 4, 4, kTexFormatRGBA32, true));
    for (int slice = 0; slice < 4; ++slice)
    {
        uint8_t* level0 = array.GetPixelData() + size_t(slice) * array.GetSliceSize();
        for (int texel = 0; texel < 16; ++texel)
            std::memcpy(level0 + texel * 4, &kSliceColors[slice], 4);
    }
    PointSampled(array);
    array.Apply(true);
    ASSERT_TRUE(array.IsUploaded());

    glestest::Program program(kArraySource, "Test/Array");
    ASSERT_NE(program.program, nullptr);
    program.Apply(array.GetDeviceTextureId());
    DrawQuad(0, 0, kWidth, kHeight);
    ExpectBands();
}

TEST_F(ArrayTexturesGLES, EachVolumeLayerSamplesItsOwnColour)
{
    Texture3D& volume = Produce<Texture3D>();
    ASSERT_TRUE(volume.InitTexture(2, 2, 4, kTexFormatRGBA32, false));
    for (int layer = 0; layer < 4; ++layer)
        for (int texel = 0; texel < 4; ++texel)
            std::memcpy(volume.GetPixelData() + (layer * 4 + texel) * 4, &kSliceColors[layer], 4);
    PointSampled(volume);
    volume.SetReadable(false);
    volume.Apply(false);
    ASSERT_TRUE(volume.IsUploaded());
    EXPECT_EQ(volume.GetPixelData(), nullptr);

    glestest::Program program(kVolumeSource, "Test/Volume");
    ASSERT_NE(program.program, nullptr);
    program.Apply(volume.GetDeviceTextureId());
    DrawQuad(0, 0, kWidth, kHeight);
    ExpectBands();
}

TEST_F(ArrayTexturesGLES, EachCubeFaceSamplesItsOwnColour)
{
    const Pixel faceColors[6] = {{230, 20, 40, 255}, {10, 200, 90, 255}, {60, 80, 250, 255},
                                 {255, 255, 0, 255}, {0, 128, 255, 7},   {1, 2, 3, 4}};
    Cubemap& cube = Produce<Cubemap>();
    ASSERT_TRUE(cube.InitTexture(4, 4, kTexFormatRGBA32, 0, 6, -1, nullptr));
    for (int face = 0; face < 6; ++face)
    {
        ImageView view;
        ASSERT_TRUE(cube.GetImageView(view, face, 0));
        for (int texel = 0; texel < 16; ++texel)
            std::memcpy(view.data + texel * 4, &faceColors[face], 4);
    }
    cube.GetSettings().m_FilterMode = 0;
    cube.Apply(false, false);
    ASSERT_TRUE(cube.IsUploaded());

    glestest::Program program(kCubeSource, "Test/Cube");
    ASSERT_NE(program.program, nullptr);
    program.Apply(cube.GetDeviceTextureId());
    DrawQuad(0, 0, kWidth, kHeight);
    const std::vector<uint8_t> pixels = glestest::ReadBackMainTarget(*device);
    for (int face = 0; face < 6; ++face)
        for (int y : {(face / 4) * 60 + 2, (face / 4) * 60 + 57})
        {
            const int x = (face % 4) * 20 + 10;
            Pixel p;
            std::memcpy(&p, &pixels[(size_t(y) * kWidth + x) * 4], 4);
            EXPECT_EQ(p, faceColors[face]) << "face " << face << " row " << y;
        }
}

TEST_F(ArrayTexturesGLES, TheDeviceHasNoCubeArrays)
{
    CubemapArray& array = Produce<CubemapArray>();
    LogCapture log;
    EXPECT_FALSE(array.InitTexture(4, 4, 1, kTexFormatRGBA32, false));
    EXPECT_EQ(log.Count("TextureCubeArray is not supported on this platform/GPU"), 1);
    EXPECT_EQ(array.GetPixelData(), nullptr);
}

// A 640x360 display for the present's copy.
class DisplayScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 640; }
    int GetHeight() const override { return 360; }
};

// The engine renders a 320x180 frame in four flat quadrants; the present copies it onto the 640x360
// system surface through the screen manager's blit texture, which shows each quadrant at twice the size.
TEST_F(ArrayTexturesGLES, ASmallEngineSurfacePresentedThroughTheBlitTextureReadsBackScaled)
{
    InitScreenManager(new DisplayScreen);
    constexpr int32_t kRenderTextureARGB32 = 0;
    RenderSurfaceBase* engine = device->CreateRenderColorSurface(device->AllocateTextureId(), 320, 180, 1, 1, kTexDim2D,
                                                                 kRenderTextureARGB32, 0);
    RenderSurfaceBase* system = device->CreateRenderColorSurface(device->AllocateTextureId(), 640, 360, 1, 1, kTexDim2D,
                                                                 kRenderTextureARGB32, 0);
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(system, nullptr);

    device->SetRenderTargetsWithSelectors(SingleTargetSetup(engine, nullptr, kLoadActionDontCare));
    Matrix4x4f projection;
    projection.MakeOrthographic(0, 320, 0, 180, -1, 1);
    device->RecordProjectionMatrix(projection);
    glestest::Program colored(glestest::kColoredSource, "Test/Quadrants");
    colored.Apply();
    // Channels of 0.2 and 0.8 are 51 and 204 of 255 exactly.
    const float quadrantColors[4][4] = {
        {0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.2f, 1}, {0.2f, 0.2f, 0.8f, 1}, {1, 1, 1, 1}};
    const Pixel expected[4] = {{204, 51, 51, 255}, {51, 204, 51, 255}, {51, 51, 204, 255}, {255, 255, 255, 255}};
    for (int q = 0; q < 4; ++q)
    {
        const float left = (q % 2) * 160.0f, bottom = (q / 2) * 90.0f;
        DrawQuad(left, bottom, left + 160.0f, bottom + 90.0f, quadrantColors[q]);
    }

    EngineBlitToSystemSurface(engine, system, nullptr);
    const LowerResBlitTexture& blit = *GetScreenManager().GetLowerResBlitTexture();
    EXPECT_EQ(blit.GetWidth(), 320);
    EXPECT_EQ(blit.GetHeight(), 180);
    float texelX, texelY;
    blit.GetTexelSize(&texelX, &texelY);
    EXPECT_FLOAT_EQ(texelX, 1.0f / 320.0f);
    EXPECT_FLOAT_EQ(texelY, 1.0f / 180.0f);
    const TextureID lentId = blit.GetDeviceTextureId();
    const TextureRecordGLES* lent = device->FindTextureRecord(lentId);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->name, device->FindTextureRecord(engine->textureId)->name);

    std::vector<uint8_t> large(640 * 360 * 4);
    ASSERT_TRUE(device->ReadbackPixels(0, 0, 640, 360, large.data()));
    // Rows bottom-up: quadrant q covers x from (q % 2) * 320 and y from (q / 2) * 180, 320x180 each.
    // Away from its edges every sample blends texels of the quadrant's one colour.
    for (int q = 0; q < 4; ++q)
    {
        const int centreX = (q % 2) * 320 + 160, centreY = (q / 2) * 180 + 90;
        for (const auto& [dx, dy] : {std::pair{-150, -80}, std::pair{0, 0}, std::pair{150, 80}})
        {
            const int x = centreX + dx, y = centreY + dy;
            Pixel got;
            std::memcpy(&got, &large[(size_t(y) * 640 + x) * 4], 4);
            EXPECT_EQ(got, expected[q]) << "quadrant " << q << " at " << x << "," << y;
        }
    }
    glestest::DrawIntoMainTarget();
    device->DestroyRenderSurface(engine);
    device->DestroyRenderSurface(system);
    ReleaseScreenManager();
    EXPECT_EQ(device->FindTextureRecord(lentId), nullptr) << "the lent id goes with the manager";
}
} // namespace
