#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Touch.h"
#include "managed/engine/Vector3.h"
#include "managed/ui/UiImage.h"

namespace TessalyEngine::UI::testing
{
// The UI package on the managed engine API over a started engine, with the bindings' test physics, a
// clock and input the test sets; the objects a test makes are destroyed with it.
class UiTest : public ::testing::Test
{
protected:
    UiTest();
    ~UiTest() override;

    GameObject* Make(const char* name, GameObject* parent = nullptr);
    template <class T> T* MakeWith(const char* name, GameObject* parent = nullptr)
    {
        return Make(name, parent)->AddComponent<T>();
    }
    // An orthographic camera at the depth looking down +z from z = -10 onto a screen of 200 x 100 pixels,
    // so screen pixel (x, y) lies over world (x - 100, y - 50).
    Camera* MakeCamera(const char* name, float depth);
    // An object with a box collider the test physics knows, centred at the world point.
    GameObject* MakeBox(const char* name, Vector3 center, Vector3 halfSize, GameObject* parent = nullptr);
    // An object with a 2D collider, a circle of the test 2D physics in the plane z = 0.
    GameObject* MakeCircle(const char* name, float x, float y, float radius);

    // Whether the engine reports a mouse: never on this platform, so the world answers for it, false
    // until a test attaches one.
    void AttachMouse(bool present);
    void MoveMouse(float x, float y);
    void SetMouseButton(int button, bool held);
    // The input method's composition, UTF-8.
    void SetComposition(const char* text);
    // The key's state, and the project's axes read again at once.
    void HoldKey(const char* keyName, bool held);
    // A project axis driven by two keys, as the sample bundle's "Horizontal" is.
    void DefineKeyAxis(const char* name, const char* negative, const char* positive);
    void SetTouch(int fingerId, float x, float y, TouchPhase phase);
    void ClearTouches();
    // The end of a frame: what went down and up no longer counts.
    void EndInputFrame();
    // The project's sorting layers become "Default" (id 0) followed by "Front" (id 7).
    void DefineFrontSortingLayer();
    // The cursor is locked from here on; the screen that keeps the lock stays in the slot until the test ends.
    void LockCursor();
    // Real time since start-up becomes the seconds and the time manager starts a frame on it.
    void StepClock(double seconds);

    ManagedEngineWorld world{{TESSALY_UI_IMAGE}};
    std::vector<GameObject*> made;

private:
    struct Physics;
    std::unique_ptr<Physics> m_Physics;
};

// What the recording handlers received, as "object.Kind", in order.
std::vector<std::string>& Received();
} // namespace TessalyEngine::UI::testing
