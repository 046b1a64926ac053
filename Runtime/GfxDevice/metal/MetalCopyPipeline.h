#pragma once
#include <memory>
#include <mutex>

namespace mtl
{
class Function;
class Library;
class RenderPipelineState;
class SamplerState;
} // namespace mtl

// The objects of the full-screen copy: made once under the guard, kept for the process.
struct MetalCopyResources
{
    std::once_flag built;
    std::shared_ptr<mtl::Library> library;
    std::shared_ptr<mtl::Function> vertexFunction;
    std::shared_ptr<mtl::Function> fragmentFunction;
    std::shared_ptr<mtl::SamplerState> sampler;
    std::shared_ptr<mtl::RenderPipelineState> pipeline;
    uint32_t pipelineFormat = 0;
};
