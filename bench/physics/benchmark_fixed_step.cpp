// The physics manager's fixed step over 1,000 boxes that have come to rest on a floor, against the step of
// a scene that holds only the floor: what a step costs when every body sleeps (the write-back visits none
// of them) next to a step that has nothing to simulate.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Platform/PhysX/RigidDynamic.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Transform/Transform.h"

namespace physicsbench
{
constexpr int kBoxes = 1000;
constexpr float kStep = 0.02f;

template <class T> T& Produce()
{
    T& object = *static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    object.ResetToDefaults();
    return object;
}

// A game object at the position with the components, woken and activated as a loaded scene's is.
template <class... T> GameObject& MakeObject(const Vector3f& position)
{
    GameObject& gameObject = Produce<GameObject>();
    Transform& transform = Produce<Transform>();
    gameObject.AttachComponent(transform);
    transform.SetPosition(position);
    (gameObject.AttachComponent(Produce<T>()), ...);
    gameObject.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject.Activate();
    return gameObject;
}

PhysicsManager& Manager()
{
    static PhysicsManager* s_Manager = nullptr;
    if (s_Manager != nullptr)
        return *s_Manager;
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartLinkedModules();
    StartRegisteredClasses();
    s_Manager = &Produce<PhysicsManager>();
    SetGameManagerByIndex(kPhysicsManager, s_Manager);
    GameObject& floor = MakeObject<BoxCollider>(Vector3f(0.0f, -0.5f, 0.0f));
    static_cast<BoxCollider*>(floor.GetComponentOfType(*BoxCollider::GetStaticTypeRecord()))
        ->SetSize(Vector3f(200.0f, 1.0f, 200.0f));
    return *s_Manager;
}

// The boxes in a 40 x 25 grid 2 m apart, resting on the floor; made once, then stepped until all sleep.
std::vector<Rigidbody*>& RestingBoxes()
{
    static std::vector<Rigidbody*> s_Boxes;
    if (!s_Boxes.empty())
        return s_Boxes;
    PhysicsManager& manager = Manager();
    for (int i = 0; i < kBoxes; i++)
    {
        GameObject& box = MakeObject<Rigidbody, BoxCollider>(
            Vector3f(2.0f * float(i % 40) - 40.0f, 0.5f, 2.0f * float(i / 40) - 25.0f));
        s_Boxes.push_back(static_cast<Rigidbody*>(box.GetComponentOfType(*Rigidbody::GetStaticTypeRecord())));
    }
    for (int step = 0; step < 500; step++)
        manager.Simulate(kStep);
    for (Rigidbody* box : s_Boxes)
    {
        if (!box->GetActor()->IsSleeping())
        {
            std::fprintf(stderr, "a resting box is still awake after 500 steps\n");
            std::abort();
        }
    }
    return s_Boxes;
}

void BM_FixedStepOfSleepingBoxes(benchmark::State& state)
{
    PhysicsManager& manager = Manager();
    RestingBoxes();
    for (auto _ : state)
        manager.Simulate(kStep);
    state.SetItemsProcessed(state.iterations() * kBoxes);
}

// The reference: the same step with the bodies out of the scene, so only the floor remains.
void BM_FixedStepOfAnEmptyScene(benchmark::State& state)
{
    PhysicsManager& manager = Manager();
    std::vector<Rigidbody*>& boxes = RestingBoxes();
    for (Rigidbody* box : boxes)
        box->GetGameObject().Deactivate(kNormalDeactivate);
    for (auto _ : state)
        manager.Simulate(kStep);
    for (Rigidbody* box : boxes)
        box->GetGameObject().Activate();
    state.SetItemsProcessed(state.iterations() * kBoxes);
}

BENCHMARK(BM_FixedStepOfSleepingBoxes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStepOfAnEmptyScene)->Unit(benchmark::kMicrosecond);
} // namespace physicsbench
