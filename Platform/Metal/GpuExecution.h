#pragma once
#include <string>

#include "Platform/Metal/CommandBuffer.h"

namespace mtl
{
// The "GPU"'s work, run by the device's worker. Each answers false with the reason when the command
// cannot run as encoded; the command buffer then fails.
bool ExecuteRenderPass(const RenderPassCommand& pass, std::string* error);
bool ExecuteCopy(const CopyTextureCommand& copy, std::string* error);
bool ExecuteBufferCopy(const CopyBufferCommand& copy, std::string* error);
void ExecuteGenerateMipmaps(const GenerateMipmapsCommand& command);
} // namespace mtl
