#include <benchmark/benchmark.h>

#include "Platform/PhysX/Scene.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Transform/Transform.h"
#include "managed/engine/Physics.h"

namespace physicsraycastbench
{
// Ten by ten columns of ten boxes along z; the rays run down the columns, so each meets ten boxes and
// stops at the first.
constexpr int kColumns = 10;
constexpr int kBoxesPerColumn = 10;

class EngineImageOnly : public ManagedImageListService
{
public:
    int GetImageCount() const override { return 1; }
    ManagedImageHandle GetImage(int) const override
    {
        return ManagedDomainOpenAssembly(ManagedCurrentDomain(), "TessalyEngine.dll");
    }
};

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

// The engine with the physics manager and the 1,000 colliders, made once; never freed, the process ends.
void EnsureWorld()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    SetCurrentThreadAsMain();
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartLinkedModules();
    StartRegisteredClasses();
    RegisterAllInternalCalls();
    InstallManagedObjectService();
    static const EngineImageOnly s_Images;
    SetManagedImageListService(&s_Images);

    PhysicsManager* manager = Produce<PhysicsManager>();
    manager->ResetToDefaults();
    SetGameManagerByIndex(kPhysicsManager, manager);
    for (int x = 0; x < kColumns; x++)
        for (int y = 0; y < kColumns; y++)
            for (int z = 0; z < kBoxesPerColumn; z++)
            {
                GameObject* gameObject = Produce<GameObject>();
                gameObject->ResetToDefaults();
                Transform* transform = Produce<Transform>();
                transform->ResetToDefaults();
                gameObject->AttachComponent(*transform);
                transform->SetPosition(Vector3f(2.0f * x, 2.0f * y, 5.0f + 2.0f * z));
                BoxCollider* box = Produce<BoxCollider>();
                box->ResetToDefaults();
                gameObject->AttachComponent(*box);
                gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
                gameObject->Activate();
            }
}

Vector3f ColumnOrigin(int ray)
{
    const int column = ray % (kColumns * kColumns);
    return Vector3f(2.0f * (column % kColumns), 2.0f * (column / kColumns), 0.0f);
}

void BM_ScriptPhysicsRaycast(benchmark::State& state)
{
    EnsureWorld();
    // A script that reached no collider would time nothing worth comparing.
    if (!TessalyEngine::Physics::Raycast(TessalyEngine::Vector3(0.0f, 0.0f, 0.0f),
                                         TessalyEngine::Vector3(0.0f, 0.0f, 1.0f), 100.0f))
    {
        state.SkipWithError("the script's ray hit nothing");
        return;
    }
    int ray = 0;
    for (auto _ : state)
    {
        const Vector3f origin = ColumnOrigin(ray++);
        benchmark::DoNotOptimize(TessalyEngine::Physics::Raycast(TessalyEngine::Vector3(origin.x, origin.y, origin.z),
                                                                 TessalyEngine::Vector3(0.0f, 0.0f, 1.0f), 100.0f));
    }
}
BENCHMARK(BM_ScriptPhysicsRaycast);

// The same rays as the layer takes them, without filter or bindings.
void BM_LayerRaycast(benchmark::State& state)
{
    EnsureWorld();
    const physx::Scene& scene = *PhysicsManager::GetScene();
    physx::QueryFilterData filterData;
    filterData.flags = physx::kQueryStatic | physx::kQueryDynamic | physx::kQueryAnyHit;
    int ray = 0;
    for (auto _ : state)
    {
        const Vector3f origin = ColumnOrigin(ray++);
        physx::HitBuffer<physx::RaycastHit> hits;
        benchmark::DoNotOptimize(scene.Raycast(physx::Vec3(origin.x, origin.y, origin.z), physx::Vec3(0.0f, 0.0f, 1.0f),
                                               100.0f, hits, 0, filterData));
    }
}
BENCHMARK(BM_LayerRaycast);
} // namespace physicsraycastbench
