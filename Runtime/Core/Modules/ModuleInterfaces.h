#pragma once

// The slots through which the core and the modules reach optional modules without linking against them.
// Each module's initialise callback fills its slot and its clean-up callback clears it; a module left
// out of the build leaves its slot null, and every caller tests for null and skips the feature.
// Slots are written on the main thread during start-up and shut-down only, and read from any thread
// afterwards without a lock.

class IAnimation;
class IAnimationStateNetworkProvider;
class IAudio;
class IEnlighten;
class IIMGUI;
class IParticleSystem;
class IPhysics;
class IPhysics2D;
class IRaycast;
namespace TextRendering
{
class ITextRendering;
}

IAnimation* AnimationInterfaceInstance();
void SetAnimationInterfaceInstance(IAnimation* instance);
IAnimationStateNetworkProvider* AnimationStateNetworkProviderInstance();
void SetAnimationStateNetworkProviderInstance(IAnimationStateNetworkProvider* instance);
IAudio* AudioInterfaceInstance();
void SetAudioInterfaceInstance(IAudio* instance);
IEnlighten* GlobalIlluminationInterfaceInstance();
void SetGlobalIlluminationInterfaceInstance(IEnlighten* instance);
IIMGUI* ImmediateGuiModuleInstance();
void SetImmediateGuiModuleInstance(IIMGUI* instance);
IParticleSystem* ParticleSystemInterfaceInstance();
void SetParticleSystemInterfaceInstance(IParticleSystem* instance);
IPhysics* PhysicsInterfaceInstance();
void SetPhysicsInterfaceInstance(IPhysics* instance);
IPhysics2D* Physics2DInterfaceInstance();
void SetPhysics2DInterfaceInstance(IPhysics2D* instance);
IRaycast* RaycastInterfaceInstance();
void SetRaycastInterfaceInstance(IRaycast* instance);
TextRendering::ITextRendering* TextRenderingModuleInstance();
void SetTextRenderingModuleInstance(TextRendering::ITextRendering* instance);

// Slots that no module of this build fills: their interfaces are defined by the subsystems that would
// implement them, and the getters answer that the feature is absent.
class IOptionalRenderModule;
class IStereoDevice;
class IRenderPassExtension;
class IPhysicsExtension;
class IPhysicsAuxiliary;
class IGlobalIlluminationAuxiliary;
class IPlayerLoopExtension;

constexpr IOptionalRenderModule* OptionalRenderModuleInstance()
{
    return nullptr;
}
constexpr IStereoDevice* StereoDeviceInstance()
{
    return nullptr;
}
constexpr IRenderPassExtension* RenderPassExtensionInstance()
{
    return nullptr;
}
constexpr IPhysicsExtension* PhysicsExtensionInstance()
{
    return nullptr;
}
constexpr IPhysicsAuxiliary* PhysicsAuxiliaryInstance()
{
    return nullptr;
}
constexpr IGlobalIlluminationAuxiliary* GlobalIlluminationAuxiliaryInstance()
{
    return nullptr;
}
constexpr IPlayerLoopExtension* PlayerLoopExtensionInstance()
{
    return nullptr;
}
