// The process's physics world: the engine objects, the adapters handed to them, and their lifetime.
#include <new>

#include "Platform/PhysX/ControllerManager.h"
#include "Platform/PhysX/Cooking.h"
#include "Platform/PhysX/Foundation.h"
#include "Platform/PhysX/Physics.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/Physics/PhysXRaycast.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

namespace physicsworlddetail
{
constexpr uint32_t kPhysicsLoadFailedMode = kLogError | kLogFatal | kLogReportBug;

class NovodexAllocator final : public physx::PxAllocatorCallback
{
public:
    void* Allocate(std::size_t size, const char*, const char* file, int line) override
    {
        return AllocateWithLabel(size, 16, kMemPhysics, 0, file, line);
    }
    void Deallocate(void* pointer) override { FreeWithLabel(pointer, kMemPhysics); }
};

class ErrorStream final : public physx::PxErrorCallback
{
public:
    void ReportError(physx::ErrorCode code, const char* message, const char* file, int line) override
    {
        if (code == physx::kDebugWarning || code == physx::kPerfWarning)
            return;
        ReportMessage(message, 0, file, line, code == physx::kDebugInfo ? kLogMessage : kLogError, 0);
    }
};

// The world's tasks run as engine jobs; nobody waits on their fences, since the step's completion task
// says when the step ended.
class PhysxJobDispatcher final : public physx::PxCpuDispatcher
{
public:
    void SubmitTask(physx::BaseTask& task) override
    {
        JobGroupHandle fence;
        ScheduleJob(fence, &RunTask, &task, kJobFlagNoDependency);
        fence.Clear();
    }
    uint32_t GetWorkerCount() const override { return static_cast<uint32_t>(GetJobWorkerCount()); }

private:
    static void RunTask(void* userData)
    {
        auto* task = static_cast<physx::BaseTask*>(userData);
        task->Run();
        task->Release();
    }
};

// The physics SDK's objects for the process: made by the physics manager's class set-up (the scene
// with the manager's own) and released by its class clean-up.
struct PhysicsSdk
{
    NovodexAllocator allocator;
    ErrorStream errors;
    PhysxJobDispatcher dispatcher;
    physx::Foundation* foundation = nullptr;
    physx::Physics* physics = nullptr;
    physx::Cooking* cooking = nullptr;
    physx::Scene* scene = nullptr;
    PhysXRaycast* raycast = nullptr;
    // Where a visual debugger is looked for: "file:NAME" writes into that file, anything else is a host.
    EngineString debuggerHost;
};

constexpr uint16_t kDebuggerPort = 5425;
constexpr uint32_t kDebuggerConnectionFlags =
    physx::kDebuggerConnectionDebug | physx::kDebuggerConnectionProfile | physx::kDebuggerConnectionMemory;

PhysicsSdk s_Sdk;

void RecreateLoadedManagersScene()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RecreateSceneIfEmpty();
}
} // namespace physicsworlddetail

namespace pwd = physicsworlddetail;

physx::Scene* PhysicsManager::GetScene()
{
    return pwd::s_Sdk.scene;
}

physx::Physics* PhysicsManager::GetPhysicsSDK()
{
    return pwd::s_Sdk.physics;
}

physx::Cooking* PhysicsManager::GetCooking()
{
    return pwd::s_Sdk.cooking;
}

void PhysicsManager::InitializeClass()
{
    RegisterRenamedField("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    RegisterRenamedField("PhysicsManager", "m_SolverIterationCount", "m_DefaultSolverIterations");
    RegisterRenamedField("PhysicsManager", "m_SolverVelocityIterationCount", "m_DefaultSolverVelocityIterations");
    RegisterRenamedField("PhysicsManager", "m_SolverVelocityIterations", "m_DefaultSolverVelocityIterations");

    pwd::s_Sdk.debuggerHost = "127.0.0.1";
    pwd::s_Sdk.raycast = new PhysXRaycast();
    SetRaycastInterface(pwd::s_Sdk.raycast);

    pwd::s_Sdk.foundation = physx::Foundation::Create(physx::kPhysicsVersion, pwd::s_Sdk.allocator, pwd::s_Sdk.errors);
    if (pwd::s_Sdk.foundation == nullptr)
    {
        ReportMessage("Couldn't load physics", 0, __FILE__, __LINE__, pwd::kPhysicsLoadFailedMode, 0);
        return;
    }
    pwd::s_Sdk.foundation->SetErrorLevel(~static_cast<uint32_t>(physx::kDebugWarning | physx::kPerfWarning));
    pwd::s_Sdk.physics = physx::Physics::Create(physx::kPhysicsVersion, physx::TolerancesScale());
    if (pwd::s_Sdk.physics == nullptr)
    {
        ReportMessage("Couldn't load physics", 0, __FILE__, __LINE__, pwd::kPhysicsLoadFailedMode, 0);
        return;
    }
    physx::CookingParams cooking;
    cooking.targetPlatform = physx::CookingPlatform::kMobile;
    cooking.skinWidth = 0.025f * pwd::s_Sdk.physics->GetTolerancesScale().length;
    cooking.buildTriangleRemap = true;
    pwd::s_Sdk.cooking = physx::Cooking::Create(physx::kPhysicsVersion, cooking);
    CreatePhysicsScene(false, true);
    EngineCallbacks::Get().didUnloadScenes.Register(&pwd::RecreateLoadedManagersScene);
}

void PhysicsManager::CleanupClass()
{
    EngineCallbacks::Get().didUnloadScenes.Unregister(&pwd::RecreateLoadedManagersScene);
    if (RaycastInterfaceInstance() == pwd::s_Sdk.raycast)
        SetRaycastInterface(nullptr);
    delete pwd::s_Sdk.raycast;
    pwd::s_Sdk.raycast = nullptr;
    if (pwd::s_Sdk.physics != nullptr)
    {
        if (pwd::s_Sdk.scene != nullptr)
            pwd::s_Sdk.scene->SetSimulationEventCallback(nullptr);
        ReleasePhysicsScene();
        if (pwd::s_Sdk.cooking != nullptr)
            pwd::s_Sdk.cooking->Release();
        pwd::s_Sdk.cooking = nullptr;
        pwd::s_Sdk.physics->Release();
        pwd::s_Sdk.physics = nullptr;
    }
    if (pwd::s_Sdk.foundation != nullptr)
        pwd::s_Sdk.foundation->Release();
    pwd::s_Sdk.foundation = nullptr;
}

void PhysicsManager::CreatePhysicsScene(bool enableAdaptiveForce, bool enablePCM)
{
    if (pwd::s_Sdk.physics == nullptr)
        return;
    const physx::TolerancesScale& scale = pwd::s_Sdk.physics->GetTolerancesScale();
    physx::SceneDesc desc;
    desc.gravity = physx::Vec3(0.0f, -9.81f, 0.0f);
    desc.filterShader = &PhysicsSimulationFilter;
    desc.cpuDispatcher = &pwd::s_Sdk.dispatcher;
    desc.flags = physx::kSceneEnableContinuousCollision | (enableAdaptiveForce ? physx::kSceneAdaptiveForce : 0u) |
                 (enablePCM ? physx::kSceneEnablePersistentContacts : 0u);
    desc.bounceThresholdVelocity = 0.2f * scale.speed;
    desc.contactCorrelationDistance = 0.025f * scale.length;
    // The float just below 0.4.
    desc.wakeCounterResetValue = 0.39999998f;
    pwd::s_Sdk.scene = pwd::s_Sdk.physics->CreateScene(desc);
    if (pwd::s_Sdk.scene != nullptr)
    {
        pwd::s_Sdk.scene->SetGravity(physx::Vec3(0.0f, -9.81f, 0.0f));
        // No controller kind exists: the manager is made with the scene and stays empty.
        physx::ControllerManager::Create(*pwd::s_Sdk.scene);
        ConnectVisualDebugger();
    }
    physx::Material* material = nullptr;
    if (pwd::s_Sdk.physics->GetMaterials(&material, 1) == 1)
    {
        material->SetStaticFriction(1.0f);
        material->SetDynamicFriction(1.0f);
        material->SetRestitution(0.01f);
    }
    else
    {
        pwd::s_Sdk.physics->CreateMaterial(1.0f, 1.0f, 0.01f);
    }
}

physx::ControllerManager* PhysicsManager::GetControllerManager()
{
    return pwd::s_Sdk.scene != nullptr ? pwd::s_Sdk.scene->GetControllerManager() : nullptr;
}

void PhysicsManager::ConnectVisualDebugger()
{
    physx::DebuggerConnectionManager* debugger = pwd::s_Sdk.physics->GetDebuggerConnectionManager();
    if (debugger == nullptr || debugger->IsConnected() || !CommandLineIsInteractive())
        return;
    const EngineString& host = pwd::s_Sdk.debuggerHost;
    if (std::string_view(host).starts_with("file:"))
        debugger->ConnectToFile(host.c_str() + 5, pwd::kDebuggerConnectionFlags);
    else
        debugger->ConnectToPeer(host.c_str(), pwd::kDebuggerPort, pwd::kDebuggerConnectionFlags);
    debugger->SetFlag(physx::kDebuggerTransmitContacts, true);
    debugger->SetFlag(physx::kDebuggerTransmitSceneQueries, true);
    debugger->SetFlag(physx::kDebuggerTransmitConstraints, true);
}

// The scene releases its controller manager with it.
void PhysicsManager::ReleasePhysicsScene()
{
    if (pwd::s_Sdk.scene != nullptr)
        pwd::s_Sdk.scene->Release();
    pwd::s_Sdk.scene = nullptr;
}
