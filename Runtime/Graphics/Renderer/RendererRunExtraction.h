#pragma once
#include <cstdint>

#include "Runtime/Graphics/Renderer/BaseRenderer.h"
#include "Runtime/Graphics/Renderer/RenderNodeExtraction.h"
#include "Runtime/Graphics/Renderer/RendererSceneItem.h"

// The node extractors' walk over the run of one renderer type from the state's position. An entry being
// removed, a non-caster in a shadow-caster build or a renderer without content (`hasContent`) adds no
// node. A job leaves to the main thread what only it may do: a dirty transform, or what `mainThreadOnly`
// answers (uploads); the main thread first runs `prepare`. `fill` adds the node; one it refuses is left
// to the main thread too.
template <class RendererT, class HasContent, class MainThreadOnly, class Prepare, class Fill>
void ExtractRendererRun(RenderNodeJobState& state, bool onJob, uint32_t rendererType, HasContent hasContent,
                        MainThreadOnly mainThreadOnly, Prepare prepare, Fill fill)
{
    const auto defer = [&state] {
        state.deferred.push_back(DeferredRenderNode{state.listIndex, static_cast<uint32_t>(state.position)});
    };
    for (; state.position < state.endPosition; ++state.position)
    {
        const RendererSceneItem& item = state.CurrentItem();
        if (item.renderer == nullptr || item.renderer->GetRendererType() != rendererType)
            break;
        if ((item.flags & RendererSceneItem::kRemovalPending) != 0)
            continue;
        if ((state.extraction->flags & kBuildShadowCasters) != 0 &&
            (item.renderer->m_RendererData.rendererFlags & RendererData::kCastShadowsMask) == 0)
            continue;
        auto& renderer = *static_cast<RendererT*>(item.renderer);
        if (!hasContent(renderer))
            continue;
        const bool dirty = renderer.transformDirty || renderer.boundsDirty;
        if (onJob && (dirty || mainThreadOnly(renderer)))
        {
            defer();
            continue;
        }
        if (!onJob)
            prepare(renderer);
        if (dirty)
        {
            renderer.UpdateTransformInfo();
            renderer.transformDirty = false;
            renderer.boundsDirty = false;
        }
        if (!fill(state, renderer, onJob))
            defer();
    }
}
