#include "Runtime/ParticleSystem/Renderer/ParticleLightRenderPass.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"

void ParticleLightRenderPass(const LightCullingView& view, CameraCullingOutput& output, VisibleLightList& list,
                             uint64_t* count, int32_t lightType)
{
    const dynamic_array<BaseRenderer*>& renderers = output.typeVisibleLists[Renderer::kParticleSystemRendererType];
    if (renderers.empty())
        return;
    // Script-driven emission may have left a lights update running.
    GetParticleSystemManager().SyncJobs(false);
    for (BaseRenderer* renderer : renderers)
    {
        const GameObject* gameObject = static_cast<ParticleSystemRenderer*>(renderer)->GetGameObjectPtr();
        const auto* system =
            gameObject != nullptr
                ? static_cast<ParticleSystem*>(gameObject->GetComponentOfType(*ParticleSystem::GetStaticTypeRecord()))
                : nullptr;
        if (system != nullptr && system->lights.GetEnabled())
            system->lights.AddVisibleLights(view, lightType, list, count);
    }
}
