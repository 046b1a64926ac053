#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/game/filters/TvFilterBase.h"

class GfxDeviceGLES;

namespace Game
{
// One camera over the whole main target of the OpenGL ES test device, clearing it to kClear, with the
// filters' shaders and the copy shader as the content tool writes them found by their names. Filters go on
// the camera's game object; each frame first moves the clock on by the frame time.
class FilterCameraTest : public ::testing::Test
{
protected:
    FilterCameraTest();
    ~FilterCameraTest() override;

    template <class T> T* AddFilter(TessalyEngine::GameObject* object = nullptr)
    {
        return (object != nullptr ? object : cameraObject)->AddComponent<T>();
    }
    TessalyEngine::GameObject* MakeObject(const char* name);
    // The shaders found by name from now on: the copy shader and, unless told otherwise, the filters'.
    void FindShaders(bool filters);
    // The clock moves on by the seconds, which become the frame time; then the camera renders. The
    // read-back's rows run bottom-up.
    std::vector<uint8_t> Frame(double seconds);
    // Every pixel within the tolerance (in 0–255 steps) of what expected gives for it; a failure names
    // the first pixel off and leaves the read-back as "<name>.png" in the working folder.
    void ExpectPixels(const std::vector<uint8_t>& pixels, const std::string& name, double tolerance,
                      const std::function<void(int x, int y, double rgb[3])>& expected) const;

    // The camera's clear colour in 0–255 steps, chosen off the halfway points of the filters' steps.
    static constexpr double kClear[3] = {204, 102, 52};
    int width = 0;
    int height = 0;
    double clock = 0.0;
    ManagedEngineWorld world;
    TessalyEngine::GameObject* cameraObject = nullptr;

private:
    struct Shaders;
    std::unique_ptr<Shaders> m_Shaders;
    std::vector<TessalyEngine::GameObject*> m_Made;
    GfxDeviceGLES* m_Device = nullptr;
};
} // namespace Game
