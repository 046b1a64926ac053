#include <gtest/gtest.h>

#include <new>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/ModuleCallbackRegistry.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

namespace moduleinterfacestests
{
// Stand-ins for two optional modules, built the way a module fills its slot.
class FakeAudioModule : public IAudio
{
};

class FakePhysics2DManager : public IPhysics2D
{
};

int g_SetupCalls = 0;

void InitializeAudio()
{
    void* storage = AllocateWithLabel(sizeof(FakeAudioModule), 16, kMemAudio, kAllocateOptionNone, __FILE__, __LINE__);
    SetAudioInterfaceInstance(new (storage) FakeAudioModule());
}

void CleanupAudio()
{
    IAudio* audio = AudioInterfaceInstance();
    audio->~IAudio();
    FreeWithLabel(audio, kMemAudio);
    SetAudioInterfaceInstance(nullptr);
}

void InitializePhysics2D()
{
    void* storage =
        AllocateWithLabel(sizeof(FakePhysics2DManager), 16, kMemPhysics2D, kAllocateOptionNone, __FILE__, __LINE__);
    SetPhysics2DInterfaceInstance(new (storage) FakePhysics2DManager());
}

void CleanupPhysics2D()
{
    IPhysics2D* physics = Physics2DInterfaceInstance();
    physics->~IPhysics2D();
    FreeWithLabel(physics, kMemPhysics2D);
    SetPhysics2DInterfaceInstance(nullptr);
}

void CountSetup()
{
    g_SetupCalls++;
}

bool EverySlotIsEmpty()
{
    return AnimationInterfaceInstance() == nullptr && AnimationStateNetworkProviderInstance() == nullptr &&
           AudioInterfaceInstance() == nullptr && GlobalIlluminationInterfaceInstance() == nullptr &&
           ImmediateGuiModuleInstance() == nullptr && ParticleSystemInterfaceInstance() == nullptr &&
           PhysicsInterfaceInstance() == nullptr && Physics2DInterfaceInstance() == nullptr &&
           RaycastInterfaceInstance() == nullptr && TextRenderingModuleInstance() == nullptr &&
           OptionalRenderModuleInstance() == nullptr && StereoDeviceInstance() == nullptr &&
           RenderPassExtensionInstance() == nullptr && PhysicsExtensionInstance() == nullptr &&
           PhysicsAuxiliaryInstance() == nullptr && GlobalIlluminationAuxiliaryInstance() == nullptr &&
           PlayerLoopExtensionInstance() == nullptr;
}
} // namespace moduleinterfacestests

TEST(ModuleInterfaces, SlotsAreFilledOnlyBetweenModuleInitialiseAndCleanup)
{
    using namespace moduleinterfacestests;
    const int audioBefore = AllocatorRegistryInstance().GetAllocator(kMemAudio)->GetAllocationCount();
    ModuleCallbackRegistry registry;
    registry.Register(InitializeAudio, CountSetup, CleanupAudio);
    registry.Register(InitializePhysics2D, nullptr, CleanupPhysics2D);
    EXPECT_TRUE(EverySlotIsEmpty());

    g_SetupCalls = 0;
    registry.InitializeModules();
    registry.SetupModules();
    EXPECT_NE(dynamic_cast<FakeAudioModule*>(AudioInterfaceInstance()), nullptr);
    EXPECT_NE(dynamic_cast<FakePhysics2DManager*>(Physics2DInterfaceInstance()), nullptr);
    EXPECT_EQ(g_SetupCalls, 1);
    // A module that is not part of the build leaves its slot empty.
    EXPECT_EQ(PhysicsInterfaceInstance(), nullptr);
    EXPECT_EQ(TextRenderingModuleInstance(), nullptr);

    registry.CleanupModules();
    EXPECT_TRUE(EverySlotIsEmpty());
    EXPECT_EQ(AllocatorRegistryInstance().GetAllocator(kMemAudio)->GetAllocationCount(), audioBefore);
}
