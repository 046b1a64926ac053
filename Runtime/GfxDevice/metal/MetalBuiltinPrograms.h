#pragma once
#include <memory>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace mtl
{
class Buffer;
class Function;
class RenderPipelineState;
class Texture;
} // namespace mtl
class GfxDeviceMetal;

// The final blit of the shell: the engine's rendering copied into the system drawable. One per process,
// kept by the shell's blit entry.
struct BlitProgramSet
{
    std::shared_ptr<mtl::Function> vertexFunction;
    std::shared_ptr<mtl::Function> fragmentFunction;
    std::shared_ptr<mtl::Buffer> quadVertices;
    std::shared_ptr<mtl::Buffer> quadIndices;
    std::shared_ptr<mtl::RenderPipelineState> pipeline;
    std::shared_ptr<mtl::Texture> target;
};

// Compiles the blit on first use and builds the pipeline for the target's pixel format (again only when
// the format changes); false without the blit functions.
bool BlitPrepare(BlitProgramSet& set, GfxDeviceMetal& device, std::shared_ptr<mtl::Texture> target);
// Draws the texture registered for the id over the whole prepared target.
void BlitDraw(BlitProgramSet& set, GfxDeviceMetal& device, TextureID texture);

// The source texts, as the device compiles them.
extern const char kMetalBlitSource[];
extern const char kMetalClearSource[];
