#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/QualitySettings.h"

class Light;
struct SharedLightData;

namespace cameraglestest
{
namespace shadowscene
{
constexpr float kTolerance = 2.0f / 255.0f;
constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr float kAmbient = 0.2f;
constexpr float kAlbedo[3] = {0.8f, 0.6f, 0.4f};
inline const Vector3f kCameraPosition(0.0f, 4.0f, -6.0f);
constexpr float kGroundHalfSize = 5.0f;
constexpr float kCubeHalfSize = 0.5f;
// How far inside or outside a footprint, in pixels, a pixel must be to be checked.
constexpr int kInset = 2;

// The forward axis of a transform rotated by x degrees about the x axis, then y about the y axis.
Vector3f ForwardOf(float xDegrees, float yDegrees);
// The ray through the pixel's centre, from the camera's basis: it looks at the origin.
Vector3f RayOf(int px, int py);
// Whether the ray from the origin meets the cube within maxT of its length (a slab test).
bool HitsCube(const Vector3f& origin, const Vector3f& ray, float maxT);
} // namespace shadowscene

// The smallest shadowed scene: a perspective camera above and behind the origin looking at it, a
// receiving 10×10 ground and a casting unit cube standing on it, drawn with the forward-lit test shader
// under flat ambient, hard shadows within a distance of 20 and a close fit.
class ShadowSceneGLESTest : public CameraGLESTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The ground receives shadows unless asked otherwise, and casts in the renderers' casting mode.
    Material* AddScene(bool groundReceives = true, uint32_t groundCasts = 1);
    // A realtime, important light, registered; Place gives it its position and forward axis and refreshes it.
    SharedLightData& NewLight();
    void Place(SharedLightData& light, const Vector3f& position, const Vector3f& forward);
    void RemoveLights();
    void UseCascadedTier();
    QualitySetting& Level() { return m_Quality.m_QualitySettings[0]; }

    static glestest::Vertex Corner(float x, float y, float z);
    static std::vector<uint16_t> BothWindings(std::vector<uint16_t> indices);
    static void SetNormal(Material& material, const Vector4f& surface);

    Shader* lit = nullptr;
    std::vector<Light*> m_Lights;
    BuildSettings m_Build{kMemBaseObject, kCreateObjectDefault};
    GraphicsSettings m_Graphics{kMemBaseObject, kCreateObjectDefault};
    QualitySettings m_Quality{kMemBaseObject, kCreateObjectDefault};
    RenderSettings m_Settings{kMemBaseObject, kCreateObjectDefault};
};
} // namespace cameraglestest
