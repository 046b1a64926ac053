#pragma once
#include <cstdint>

struct RenderNodeJobState;

// How one renderer type turns its visible renderers into nodes. An extractor handles the run of renderers
// of its type that starts at the job state's position, advancing the position itself.
using RenderNodeExtractFunction = void (*)(RenderNodeJobState& state);
using CreateExtractionScratchFunction = void* (*)();
using DestroyExtractionScratchFunction = void (*)(void* scratch);

struct RendererTypeCallbacks
{
    // Every renderer type of the program is below this.
    static constexpr uint32_t kTypeCount = 16;

    CreateExtractionScratchFunction createScratch = nullptr;
    DestroyExtractionScratchFunction destroyScratch = nullptr;
    RenderNodeExtractFunction extractMainThread = nullptr;
    RenderNodeExtractFunction extractJob = nullptr;
};

// Types without an entry are filled on the main thread through BaseRenderer::FillRenderNode. A type that
// registers gives both extractors; the scratch callbacks may be null. Registration happens at start-up.
void RegisterRendererTypeCallbacks(uint32_t type, RenderNodeExtractFunction extractMainThread,
                                   RenderNodeExtractFunction extractJob, CreateExtractionScratchFunction createScratch,
                                   DestroyExtractionScratchFunction destroyScratch);
void UnregisterRendererTypeCallbacks(uint32_t type);
const RendererTypeCallbacks& GetRendererTypeCallbacks(uint32_t type);
