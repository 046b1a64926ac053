#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"

class Camera;
class GameObject;
class GfxDeviceGLES;
class IntermediateRenderer;
class Material;
class Object;
class ScriptMapper;
class Shader;

namespace cameraglestest
{
// The main target's size; the test cameras look down +z from the origin, orthographic, so that world
// (x, y) is pixel (x + 40, y + 60).
constexpr int kWidth = 80;
constexpr int kHeight = 120;
// The perspective test cameras' field of view in degrees and their clip planes.
constexpr float kPerspectiveFieldOfView = 60.0f;
constexpr float kPerspectiveNear = 0.3f;
constexpr float kPerspectiveFar = 50.0f;

struct Rgba
{
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgba& c);

// Cameras that draw into the main target through the camera list's frame, with shader assets the content
// tool wrote: the error and clear shaders found as start-up finds them, an unlit colour shader and an
// alpha-blended one.
class CameraGLESTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Shader* Load(const char* name);
    // Orthographic, over the whole main target, or the viewport's part of it.
    Camera* NewCamera(float depth, uint32_t clearFlags, const ColorRGBAf& background,
                      const Rectf& viewport = Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    // Perspective at the origin looking down +z, cleared to black, on the rendering path, asking for the
    // depth textures of the mode.
    Camera* NewPerspectiveCamera(int32_t renderingPath, uint32_t depthTextureMode = 0);
    Material* NewMaterial(Shader& shader, const ColorRGBAf& color, int32_t customQueue = -1);
    // A quad over the pixels [left, right) × [bottom, top) at a distance in front of the cameras, on a
    // layer, with both windings so that it draws whichever faces its pass culls.
    void AddQuad(Material& material, float left, float bottom, float right, float top, float distance,
                 int32_t layer = 0);
    // The same in world units, with texture coordinates from (0, 0) to (1, 1) over it.
    IntermediateRenderer& AddWorldQuad(Material& material, float x0, float y0, float x1, float y1, float distance,
                                       int32_t layer, bool textured);
    // A mesh of world space drawn with whatever pass the loop applied; it casts shadows in the renderers'
    // casting mode (0 off, 1 on) and may receive them. The renderer stays the scene's.
    IntermediateRenderer& AddMesh(Material& material, const std::vector<glestest::Vertex>& vertices,
                                  const std::vector<uint16_t>& indices, const AABB& bounds, int32_t layer = 0,
                                  bool textured = false, uint32_t shadowCasting = 1, bool receiveShadows = false);
    // One frame of the camera list, the main target read back.
    std::vector<Rgba> Frame();
    std::vector<Rgba> ReadBack();
    // The main target stands for the shell's display surfaces, the back buffer a render restores.
    void UseMainTargetAsBackBuffer();
    // A temporary texture pool and a script mapper with the two blit shaders and the other built-in
    // shaders given (asset file, name), as renders that copy look them up; undone by RemoveBuiltinShaders.
    void InstallBuiltinShaders(std::initializer_list<std::pair<const char*, const char*>> others = {});
    void RemoveBuiltinShaders();
    static Rgba At(const std::vector<Rgba>& pixels, int x, int y) { return pixels[size_t(y) * kWidth + x]; }

    GfxDeviceGLES* gles = nullptr;
    Shader* unlit = nullptr;
    Shader* blended = nullptr;
    Shader* textured = nullptr;
    std::vector<Shader*> m_Shaders;
    std::vector<Object*> m_Objects;
    std::vector<GameObject*> m_GameObjects;
    std::vector<std::unique_ptr<glestest::Mesh>> m_Meshes;
    ScriptMapper* m_Mapper = nullptr;
    bool m_OwnPool = false;
};

inline const ColorRGBAf kRed(1.0f, 0.0f, 0.0f, 1.0f);
inline const ColorRGBAf kGreen(0.0f, 1.0f, 0.0f, 1.0f);
inline const ColorRGBAf kBlue(0.0f, 0.0f, 1.0f, 1.0f);
} // namespace cameraglestest
