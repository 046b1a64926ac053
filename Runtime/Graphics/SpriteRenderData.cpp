#include "Runtime/Graphics/SpriteRenderData.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
SharedSpriteRenderData* NewSharedData(const SharedSpriteRenderData* source)
{
    void* memory = AllocateWithLabelOrExit(sizeof(SharedSpriteRenderData), alignof(SharedSpriteRenderData), kMemSprites,
                                           __FILE__, __LINE__);
    return source != nullptr ? new (memory) SharedSpriteRenderData(*source) : new (memory) SharedSpriteRenderData();
}
} // namespace

SharedSpriteRenderData::SharedSpriteRenderData(const SharedSpriteRenderData& other) : ThreadSharedObject()
{
    vertices.assign(other.vertices.begin(), other.vertices.end());
    indices.assign(other.indices.begin(), other.indices.end());
}

SpriteRenderData::SpriteRenderData() : m_SharedData(NewSharedData(nullptr)) {}

SpriteRenderData::~SpriteRenderData()
{
    if (m_SharedData != nullptr)
        m_SharedData->DropReference(kMemSprites);
}

SharedSpriteRenderData& SpriteRenderData::GetSharedData()
{
    if (m_SharedData == nullptr)
        m_SharedData = NewSharedData(nullptr);
    return *m_SharedData;
}

void SpriteRenderData::UnshareData()
{
    if (m_SharedData == nullptr || m_SharedData->IsSoleReference())
        return;
    SharedSpriteRenderData* copy = NewSharedData(m_SharedData);
    m_SharedData->DropReference(kMemSprites);
    m_SharedData = copy;
}

void SpriteRenderData::UpdateUVs(bool force, const Vector2f& pivot, const Rectf& rect)
{
    if (!m_UVsStale && !force)
        return;
    const Texture2D* source = texture.Dereference();
    if (source == nullptr)
        return;
    UnshareData();
    SharedSpriteRenderData& shared = GetSharedData();
    const float width = float(source->GetGPUWidth());
    const float height = float(source->GetGPUHeight());
    const Rectf& tr = textureRect;
    const Vector2f& to = textureRectOffset;
    const Vector4f& t = uvTransform;
    const uint32_t rotation = GetPackingRotation();
    // The packed area's edges in texels, about whose middle the mirrored rotations turn.
    const float right = to.x + (tr.width + (t.y - rect.width * pivot.x));
    const float left = right - tr.width;
    const float top = to.y + (tr.height + (t.w - rect.height * pivot.y));
    const float bottom = top - tr.height;
    if (rotation <= kPackingRotation90)
    {
        for (SpriteVertex& vertex : shared.vertices)
        {
            const float tx = vertex.pos.x * t.x + t.y;
            const float ty = vertex.pos.y * t.z + t.w;
            Vector2f uv(tx / width, ty / height);
            if (rotation == kPackingRotationFlipHorizontal || rotation == kPackingRotation180)
                uv.x = left / width + (right / width - tx / width);
            if (rotation == kPackingRotationFlipVertical || rotation == kPackingRotation180)
                uv.y = bottom / height + (top / height - ty / height);
            if (rotation == kPackingRotation90)
                uv = Vector2f((vertex.pos.y * t.x + t.y) / width, (vertex.pos.x * t.z + t.w) / height);
            vertex.uv = uv;
        }
    }
    m_UVsStale = false;
}
