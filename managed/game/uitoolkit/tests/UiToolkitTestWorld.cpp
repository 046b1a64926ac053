#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"

#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"
#include "Runtime/Time/TimeManager.h"
#include "managed/engine/Transform.h"

namespace
{
testing::Environment* const s_Engine = testing::AddGlobalTestEnvironment(NewManagedEngineEnvironment());
} // namespace

namespace Game
{
UiToolkitTest::~UiToolkitTest()
{
    for (auto it = made.rbegin(); it != made.rend(); ++it)
    {
        if (TessalyEngine::Object::IsAlive(*it))
            TessalyEngine::Object::DestroyImmediate(*it);
    }
}

void UiToolkitTest::StepClock(double seconds)
{
    world.SetRealTime(seconds);
    static_cast<TimeManager*>(GameManagerByIndex(kTimeManager))->Update();
}

TessalyEngine::GameObject* UiToolkitTest::Make(const char* name, TessalyEngine::GameObject* parent)
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
    if (parent != nullptr)
        object->GetTransform()->SetParent(parent->GetTransform());
    made.push_back(object);
    return object;
}
} // namespace Game
