#include "Runtime/Graphics/Renderer/ProceduralDraws.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace proceduraldrawsdetail
{
void CountDraw(GfxDevice& device, int32_t primitives)
{
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.drawCalls++;
    stats.drawRanges++;
    stats.primitives += primitives;
    stats.primitivesCopy += primitives;
    stats.vertices += primitives;
}
} // namespace proceduraldrawsdetail

bool DrawProcedural(GfxDevice& device, GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount)
{
    if (instanceCount > 1 && !GraphicsCapsInstance()->hasInstancing)
    {
        ErrorString("Can't do instanced Graphics.DrawProcedural");
        return false;
    }
    device.DrawProcedural(topology, vertexCount, instanceCount);
    proceduraldrawsdetail::CountDraw(device, instanceCount * vertexCount);
    return true;
}

bool DrawProceduralIndirect(GfxDevice& device, GfxPrimitiveType topology, int32_t argumentBuffer, uint32_t offset)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    if (!caps.hasInstancing || !caps.hasIndirectArguments)
    {
        ErrorString("Can't do indirect Graphics.DrawProcedural");
        return false;
    }
    if (argumentBuffer == 0)
    {
        ErrorString("Graphics.DrawProcedural with invalid buffer");
        return false;
    }
    device.DrawProceduralIndirect(topology, argumentBuffer, offset);
    // The counts are on the GPU: one of each.
    proceduraldrawsdetail::CountDraw(device, 1);
    return true;
}
