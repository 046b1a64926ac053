#include "Runtime/GfxDevice/GfxDeviceTypes.h"

bool operator==(const RenderTargetSetup& a, const RenderTargetSetup& b)
{
    // Field by field: the record has padding, so its bytes do not compare.
    if (a.colorCount != b.colorCount || a.depth != b.depth || a.mipLevel != b.mipLevel || a.cubeFace != b.cubeFace ||
        a.depthSlice != b.depthSlice || a.flags != b.flags || a.depthLoadAction != b.depthLoadAction ||
        a.depthStoreAction != b.depthStoreAction)
        return false;
    for (int i = 0; i < kMaxColorRenderTargets; ++i)
    {
        if (a.color[i] != b.color[i] || a.colorLoadAction[i] != b.colorLoadAction[i] ||
            a.colorStoreAction[i] != b.colorStoreAction[i])
            return false;
    }
    return true;
}

RenderTargetSetup SingleTargetSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth,
                                    RenderBufferLoadAction loadAction)
{
    RenderTargetSetup setup{};
    setup.color[0] = color;
    setup.colorCount = color ? 1 : 0;
    setup.depth = depth;
    setup.cubeFace = -1;
    setup.colorLoadAction[0] = loadAction;
    setup.depthLoadAction = loadAction;
    return setup;
}
