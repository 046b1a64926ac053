#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "managed/engine/GameObject.h"

namespace Game
{
// The toolkit on the managed engine API over a started engine; the objects a test makes are destroyed
// with it.
class UiToolkitTest : public ::testing::Test
{
protected:
    ~UiToolkitTest() override;

    // A new object, under the parent when one is given.
    TessalyEngine::GameObject* Make(const char* name, TessalyEngine::GameObject* parent = nullptr);
    // Real time since start-up becomes the given seconds and the time manager starts a frame on it, so
    // the unscaled time and frame time the toolkit reads are the step's.
    void StepClock(double seconds);
    template <class T> T* MakeWith(const char* name, TessalyEngine::GameObject* parent = nullptr)
    {
        return Make(name, parent)->AddComponent<T>();
    }

    ManagedEngineWorld world;
    std::vector<TessalyEngine::GameObject*> made;
};
} // namespace Game
