#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"

struct SpriteVertex
{
    Vector3f pos;
    Vector2f uv;
};

// A sprite's geometry, shared with render nodes and jobs that draw it. The owner changes it only while it
// holds the sole reference (SpriteRenderData::UnshareData); everyone else reads.
class SharedSpriteRenderData : public ThreadSharedObject
{
public:
    SharedSpriteRenderData() = default;
    // Copies both arrays; the copy's count starts at 1.
    SharedSpriteRenderData(const SharedSpriteRenderData& other);
    SharedSpriteRenderData& operator=(const SharedSpriteRenderData&) = delete;

    dynamic_array<SpriteVertex> vertices{kMemSprites};
    // Three per triangle, into vertices.
    dynamic_array<uint16_t> indices{kMemSprites};
};
