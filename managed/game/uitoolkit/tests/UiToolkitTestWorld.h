#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"

namespace Game
{
// The toolkit on the managed engine API over a started engine, with the bindings' test physics in place;
// the objects a test makes are destroyed with it.
class UiToolkitTest : public ::testing::Test
{
protected:
    UiToolkitTest();
    ~UiToolkitTest() override;

    // A new object, under the parent when one is given.
    TessalyEngine::GameObject* Make(const char* name, TessalyEngine::GameObject* parent = nullptr);
    template <class T> T* MakeWith(const char* name, TessalyEngine::GameObject* parent = nullptr)
    {
        return Make(name, parent)->AddComponent<T>();
    }
    // An orthographic camera at depth looking down +z from z = -10 onto a screen of the size, so screen
    // pixel (x, y) lies over world (x - width / 2, y - height / 2).
    TessalyEngine::Camera* MakeCamera(const char* name, float depth, int width = 200, int height = 100);
    // Places the camera's object and has the camera take its new pose at once, as the transforms' change
    // notification would before its next use.
    void PlaceCamera(TessalyEngine::Camera* camera, TessalyEngine::Vector3 position,
                     TessalyEngine::Quaternion rotation);
    // An object with a box collider the test physics knows, centred at the world point.
    TessalyEngine::GameObject* MakeBox(const char* name, TessalyEngine::Vector3 center, TessalyEngine::Vector3 halfSize,
                                       TessalyEngine::GameObject* parent = nullptr);
    // An object with a rigid body, which owns the colliders below it.
    TessalyEngine::GameObject* MakeBody(const char* name);
    // An object with a 2D collider, a circle of the test 2D physics in the plane z = 0.
    TessalyEngine::GameObject* MakeCircle(const char* name, float x, float y, float radius);
    // An object with a sphere collider, which the managed API knows only as a collider.
    TessalyEngine::GameObject* MakeSphere(const char* name);
    // How often the test physics was asked to cast.
    int PhysicsQueries() const;
    float LastRayLength() const;

    // The mouse as the engine's input manager reports it this frame; the end of the frame clears what
    // went down and up.
    void MoveMouse(float x, float y);
    void SetMouseButton(int button, bool held);
    void EndInputFrame();

    // Real time since start-up becomes the given seconds and the time manager starts a frame on it, so
    // the unscaled time and frame time the toolkit reads are the step's.
    void StepClock(double seconds);
    // The screen the toolkit measures, of this many pixels until the test ends.
    void SetScreenSize(int width, int height);
    // The longest frame time the time manager reports; it cuts longer steps to this.
    float GetMaximumFrameTime() const;
    void SetMaximumFrameTime(float seconds);

    ManagedEngineWorld world;
    std::vector<TessalyEngine::GameObject*> made;

private:
    struct Physics;
    std::unique_ptr<Physics> m_Physics;
};
} // namespace Game
