#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/PixelMatrix.h"
#include "Runtime/GfxDevice/RectToPixelRect.h"
#include "Runtime/GfxDevice/UnitOrthoProjection.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr int kSize = 128;
const uint32_t kProgramChannels = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);

struct Pixel
{
    uint8_t r, g, b, a;
};

// The camera on a transform, rendering into a 128 × 128 render texture that is the active target.
class CameraDrawGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::DrawIntoMainTarget();
        device = GfxDeviceInstance();
        // Every device shares the base's matrix state, which saving and restoring reach.
        gles = dynamic_cast<GfxDeviceBase*>(device);
        ASSERT_NE(gles, nullptr);
        target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        target->SetWidth(kSize);
        target->SetHeight(kSize);
        RenderTexture::SetActiveTarget(target);
        ASSERT_EQ(device->GetActiveTargetWidth(), kSize);

        gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        gameObject->Activate();
        transform = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        transform->ResetToDefaults();
        gameObject->AttachComponent(*transform);
        camera = static_cast<Camera*>(
            Object::Produce(Camera::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AttachComponent(*camera);
        camera->SetTargetBuffersFromTexture(target);
    }
    void TearDown() override
    {
        camera->SetTargetBuffersFromTexture(nullptr);
        DestroyGameObjectHierarchy(*gameObject);
        const glestest::Target& main = glestest::MainTarget();
        device->SetRenderTargetsWithSelectors(SingleTargetSetup(main.color, main.depth, kLoadActionLoad));
        Object::DestroyAndFree(target);
        device->ResetCachedState();
    }

    void ClearAll(float red, float green, float blue)
    {
        device->DisableScissor();
        device->SetViewport(RectInt{0, 0, kSize, kSize});
        const float colour[4] = {red, green, blue, 1.0f};
        device->ClearTarget(kClearColor | kClearDepth, colour, 1.0f, 0);
    }
    std::vector<Pixel> ReadBack()
    {
        std::vector<Pixel> pixels(size_t(kSize) * kSize);
        EXPECT_TRUE(device->ReadbackPixels(0, 0, kSize, kSize, reinterpret_cast<uint8_t*>(pixels.data())));
        return pixels;
    }
    // A square facing the camera, both windings, at a world point.
    void DrawSquare(const Vector3f& centre, const Vector3f& right, const Vector3f& up)
    {
        const Vector3f corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                                     centre - right + up};
        const int order[12] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        device->ImmediateBegin(kPrimitiveTriangles, &kProgramChannels);
        device->ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
        for (int i : order)
            device->ImmediateVertex(corners[i].x, corners[i].y, corners[i].z);
        device->ImmediateEnd();
    }

    GfxDeviceBase* gles = nullptr;
    GfxDevice* device = nullptr;
    RenderTexture* target = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Camera* camera = nullptr;
};
} // namespace

// The device's own clear covers the whole target; a camera that covers part of it clears with a quad
// under the unit projection, bounded by its viewport and scissor.
TEST_F(CameraDrawGLES, TheRightHalfViewportAsViewportAndScissorBoundsTheClearQuad)
{
    ClearAll(0, 0, 0);
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0, 0.5f, 1));
    const Rectf pixelRect = camera->ComputePixelRect();
    SetViewportFromRect(*device, pixelRect);
    device->SetScissorRect(RectToPixelRect(pixelRect));
    glestest::Program program(glestest::kColoredSource, "Test/Clear");
    const GfxMatrixState saved = GfxMatrixState::Capture(*gles);
    UnitOrthoProjection::Load(*device);
    program.Apply();
    device->ImmediateBegin(kPrimitiveTriangles, &kProgramChannels);
    device->ImmediateColor(1.0f, 0.0f, 0.0f, 1.0f);
    for (const auto& [x, y] :
         {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}})
        device->ImmediateVertex(x, y, 0.0f);
    device->ImmediateEnd();
    saved.Restore(*gles);
    device->DisableScissor();
    EXPECT_EQ(device->GetViewMatrix().Get(0, 3), 0.0f);

    const std::vector<Pixel> pixels = ReadBack();
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const Pixel& p = pixels[size_t(y) * kSize + x];
            const bool red = p.r == 255 && p.g == 0 && p.b == 0;
            const bool black = p.r == 0 && p.g == 0 && p.b == 0;
            if (x >= 64 ? !red : !black)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(CameraDrawGLES, ASquareAtAWorldPointCoversThePixelWorldToScreenPointNames)
{
    glestest::Program program(glestest::kColoredSource, "Test/Camera");
    transform->SetPositionAndRotation(Vector3f(1, 2, -3),
                                      FromToRotation(Vector3f(0, 0, 1), Normalize(Vector3f(0.3f, -0.2f, 1))));
    std::mt19937 random(59);
    for (bool orthographic : {false, true})
    {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->SetOrthographic(orthographic);
        camera->SetFar(100.0f);
        camera->ResetAspect();
        const Matrix4x4f cameraToWorld = camera->GetCameraToWorldMatrix();
        const Vector3f right(cameraToWorld.Get(0, 0), cameraToWorld.Get(1, 0), cameraToWorld.Get(2, 0));
        const Vector3f up(cameraToWorld.Get(0, 1), cameraToWorld.Get(1, 1), cameraToWorld.Get(2, 1));
        std::uniform_real_distribution<float> across(0.05f, 0.95f);
        std::uniform_real_distribution<float> distance(1.0f, 90.0f);
        for (int i = 0; i < 20; ++i)
        {
            const Vector3f world =
                camera->ViewportToWorldPoint(Vector3f(across(random), across(random), distance(random)));
            bool projected = false;
            const Vector3f screen = camera->WorldToScreenPoint(world, &projected);
            ASSERT_TRUE(projected);
            // Half of three pixels in world units at the point's distance.
            const float worldPerPixel = orthographic ? 2.0f * camera->GetOrthographicSize() / kSize
                                                     : 2.0f * screen.z * std::tan(30.0f * 3.14159265f / 180.0f) / kSize;
            const float half = 1.5f * worldPerPixel;

            ClearAll(0, 0, 0);
            device->RecordProjectionMatrix(camera->GetProjectionMatrix());
            device->RecordViewMatrix(camera->GetWorldToCameraMatrix());
            program.Apply();
            DrawSquare(world, right * half, up * half);
            const std::vector<Pixel> pixels = ReadBack();
            const int x = int(std::floor(screen.x));
            const int y = int(std::floor(screen.y));
            ASSERT_TRUE(x >= 0 && x < kSize && y >= 0 && y < kSize) << screen.x << "," << screen.y;
            const Pixel& p = pixels[size_t(y) * kSize + x];
            EXPECT_EQ(p.r, 255) << "point " << i << " at pixel " << x << "," << y;
            // The square is small: a pixel four away stays clear.
            const Pixel& far = pixels[size_t(y) * kSize + (x >= 4 ? x - 4 : x + 4)];
            EXPECT_EQ(far.r, 0) << "point " << i;
        }
    }
}
