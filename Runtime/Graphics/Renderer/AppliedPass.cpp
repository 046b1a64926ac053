#include "Runtime/Graphics/Renderer/AppliedPass.h"

#include "Runtime/Shaders/Glintwork/SubProgram.h"

uint32_t AppliedPassChannels(const void* pass)
{
    return pass != nullptr ? static_cast<const Glintwork::SubProgram*>(pass)->GetChannelMask() : 0u;
}
