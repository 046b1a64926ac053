#include "Runtime/Core/Modules/ModuleInterfaces.h"

namespace moduleinterfacesdetail
{
IAnimation* s_AnimationInterfaceInstance = nullptr;
IAnimationStateNetworkProvider* s_AnimationStateNetworkProviderInstance = nullptr;
IAudio* s_AudioInterfaceInstance = nullptr;
IEnlighten* s_GlobalIlluminationInterfaceInstance = nullptr;
IIMGUI* s_ImmediateGuiModuleInstance = nullptr;
IParticleSystem* s_ParticleSystemInterfaceInstance = nullptr;
IPhysics* s_PhysicsInterfaceInstance = nullptr;
IPhysics2D* s_Physics2DInterfaceInstance = nullptr;
IRaycast* s_RaycastInterfaceInstance = nullptr;
TextRendering::ITextRendering* s_TextRenderingModuleInstance = nullptr;
} // namespace moduleinterfacesdetail

IAnimation* AnimationInterfaceInstance()
{
    return moduleinterfacesdetail::s_AnimationInterfaceInstance;
}

void SetAnimationInterfaceInstance(IAnimation* instance)
{
    moduleinterfacesdetail::s_AnimationInterfaceInstance = instance;
}

IAnimationStateNetworkProvider* AnimationStateNetworkProviderInstance()
{
    return moduleinterfacesdetail::s_AnimationStateNetworkProviderInstance;
}

void SetAnimationStateNetworkProviderInstance(IAnimationStateNetworkProvider* instance)
{
    moduleinterfacesdetail::s_AnimationStateNetworkProviderInstance = instance;
}

IAudio* AudioInterfaceInstance()
{
    return moduleinterfacesdetail::s_AudioInterfaceInstance;
}

void SetAudioInterfaceInstance(IAudio* instance)
{
    moduleinterfacesdetail::s_AudioInterfaceInstance = instance;
}

IEnlighten* GlobalIlluminationInterfaceInstance()
{
    return moduleinterfacesdetail::s_GlobalIlluminationInterfaceInstance;
}

void SetGlobalIlluminationInterfaceInstance(IEnlighten* instance)
{
    moduleinterfacesdetail::s_GlobalIlluminationInterfaceInstance = instance;
}

IIMGUI* ImmediateGuiModuleInstance()
{
    return moduleinterfacesdetail::s_ImmediateGuiModuleInstance;
}

void SetImmediateGuiModuleInstance(IIMGUI* instance)
{
    moduleinterfacesdetail::s_ImmediateGuiModuleInstance = instance;
}

IParticleSystem* ParticleSystemInterfaceInstance()
{
    return moduleinterfacesdetail::s_ParticleSystemInterfaceInstance;
}

void SetParticleSystemInterfaceInstance(IParticleSystem* instance)
{
    moduleinterfacesdetail::s_ParticleSystemInterfaceInstance = instance;
}

IPhysics* PhysicsInterfaceInstance()
{
    return moduleinterfacesdetail::s_PhysicsInterfaceInstance;
}

void SetPhysicsInterfaceInstance(IPhysics* instance)
{
    moduleinterfacesdetail::s_PhysicsInterfaceInstance = instance;
}

IPhysics2D* Physics2DInterfaceInstance()
{
    return moduleinterfacesdetail::s_Physics2DInterfaceInstance;
}

void SetPhysics2DInterfaceInstance(IPhysics2D* instance)
{
    moduleinterfacesdetail::s_Physics2DInterfaceInstance = instance;
}

IRaycast* RaycastInterfaceInstance()
{
    return moduleinterfacesdetail::s_RaycastInterfaceInstance;
}

void SetRaycastInterfaceInstance(IRaycast* instance)
{
    moduleinterfacesdetail::s_RaycastInterfaceInstance = instance;
}

TextRendering::ITextRendering* TextRenderingModuleInstance()
{
    return moduleinterfacesdetail::s_TextRenderingModuleInstance;
}

void SetTextRenderingModuleInstance(TextRendering::ITextRendering* instance)
{
    moduleinterfacesdetail::s_TextRenderingModuleInstance = instance;
}
