#include "Runtime/Graphics/Renderer/RendererTypeCallbacks.h"

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
RendererTypeCallbacks s_Callbacks[RendererTypeCallbacks::kTypeCount];
}

void RegisterRendererTypeCallbacks(uint32_t type, RenderNodeExtractFunction extractMainThread,
                                   RenderNodeExtractFunction extractJob, CreateExtractionScratchFunction createScratch,
                                   DestroyExtractionScratchFunction destroyScratch)
{
    if (type >= RendererTypeCallbacks::kTypeCount || extractMainThread == nullptr || extractJob == nullptr)
    {
        ErrorString("Renderer type callbacks need a type below 16 and both extractors.");
        return;
    }
    s_Callbacks[type] = RendererTypeCallbacks{createScratch, destroyScratch, extractMainThread, extractJob};
}

void UnregisterRendererTypeCallbacks(uint32_t type)
{
    if (type < RendererTypeCallbacks::kTypeCount)
        s_Callbacks[type] = RendererTypeCallbacks{};
}

const RendererTypeCallbacks& GetRendererTypeCallbacks(uint32_t type)
{
    static const RendererTypeCallbacks s_None;
    return type < RendererTypeCallbacks::kTypeCount ? s_Callbacks[type] : s_None;
}
