#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Shaders/Shader.h"
#include "managed/game/uitoolkit/tests/ToolkitShaders.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"

namespace Game
{
// The toolkit on the OpenGL ES device that draws into the device's main target, with the engine's
// built-in textures and the toolkit's shaders as the content tool writes them, the error shader among them.
class ToolkitGLESTest : public UiToolkitTest
{
protected:
    // The main target's size.
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 120;

    // The shaders the draw calls find, read from the written assets of the names.
    explicit ToolkitGLESTest(std::initializer_list<const char*> shaders);
    ~ToolkitGLESTest() override;

    static Shader* ReadAsset(const char* name);
    // The shaders that the draw calls find in place of those found before.
    void UseShaders(const std::vector<Shader*>& shaders);
    // An orthographic camera over the whole main target, cleared to the colour, so that world (x, y) lies
    // over pixel (x + 40, y + 60).
    void AddMainTargetCamera(float red, float green, float blue);
    // The panels brought up to date, then one frame of the camera list read back, rows bottom-up.
    std::vector<uint8_t> Frame();

private:
    GfxDeviceGLES* m_Device = nullptr;
    std::unique_ptr<ToolkitShaders> m_Shaders;
};
} // namespace Game
