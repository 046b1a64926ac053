#pragma once
#include "Runtime/Graphics/Renderer/BaseRenderer.h"

// A renderer of layer 0 with no materials, whose bounds the test or benchmark sets: what culling reads.
class PlainRenderer : public BaseRenderer
{
public:
    PlainRenderer() : BaseRenderer(9) {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    int32_t GetMaterialID(int) const override { return 0; }
    void UpdateTransformInfo() override {}
};
