#include "Runtime/Graphics/Renderer/SpriteRenderer.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Renderer/RendererTransfer.h"
#include "Runtime/Graphics/Renderer/RendererTypeCallbacks.h"
#include "Runtime/Graphics/Renderer/SpriteRenderNode.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr const char* kExternalAlphaKeyword = "ETC1_EXTERNAL_ALPHA";
// The transform-type bits a sprite renderer replaces: it always draws as non-uniformly scaled, never
// flipping culling.
constexpr uint32_t kReplacedTransformTypeBits = 0x7;
constexpr uint32_t kSpriteTransformType = 2;

FastPropertyName s_MainTex;
FastPropertyName s_MainTexTexelSize;
FastPropertyName s_AlphaTex;

void FillTextureProperties(ShaderPropertySheet& sheet, const SpriteRenderData& data)
{
    sheet.ReserveSpace(4);
    if (const Texture2D* texture = data.texture.Dereference())
    {
        float texel[4] = {0.0f, 0.0f, float(texture->GetWidth()), float(texture->GetHeight())};
        texture->GetTexelSize(&texel[0], &texel[1]);
        sheet.SetTextureIdValue(s_MainTex.index, texture->GetDeviceTextureId(), kTexDim2D, 0);
        sheet.SetVectorValue(s_MainTexTexelSize.index, texel);
    }
    else
    {
        const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        sheet.SetTextureIdValue(s_MainTex.index, 0, kTexDim2D, 0);
        sheet.SetVectorValue(s_MainTexTexelSize.index, none);
    }
    if (const Texture2D* alpha = data.alphaTexture.Dereference())
        sheet.SetTextureIdValue(s_AlphaTex.index, alpha->GetDeviceTextureId(), kTexDim2D, 0);
}

Vector3f TransformPoint(const Matrix4x4f& matrix, const Vector3f& p)
{
    float world[3];
    for (int row = 0; row < 3; ++row)
        world[row] =
            matrix.Get(row, 0) * p.x + matrix.Get(row, 1) * p.y + matrix.Get(row, 2) * p.z + matrix.Get(row, 3);
    return Vector3f(world[0], world[1], world[2]);
}

AABB TransformCorners(const AABB& local, const Matrix4x4f& matrix)
{
    const Vector3f low = local.GetMin();
    const Vector3f high = local.GetMax();
    Vector3f minimum = TransformPoint(matrix, low);
    Vector3f maximum = minimum;
    for (int corner = 1; corner < 8; ++corner)
    {
        const Vector3f w = TransformPoint(matrix, Vector3f((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                                                           (corner & 4) ? high.z : low.z));
        minimum = Vector3f(std::min(minimum.x, w.x), std::min(minimum.y, w.y), std::min(minimum.z, w.z));
        maximum = Vector3f(std::max(maximum.x, w.x), std::max(maximum.y, w.y), std::max(maximum.z, w.z));
    }
    return AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
}
} // namespace

ClassTypeRecord SpriteRenderer::s_TypeRecord;

void SpriteRenderer::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<SpriteRenderer>(&Renderer::s_TypeRecord, kClassID, "SpriteRenderer", "", false);
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    registration.staticInitialize = &SpriteRenderer::StaticInitialize;
    registration.staticCleanup = &SpriteRenderer::StaticCleanup;
    GetTypeRegistry().RegisterClass(registration);
}

void SpriteRenderer::StaticInitialize()
{
    s_MainTex.AssignFromName("_MainTex");
    s_MainTexTexelSize.AssignFromName("_MainTex_TexelSize");
    s_AlphaTex.AssignFromName("_AlphaTex");
    RegisterRendererTypeCallbacks(kSpriteRendererType, &ExtractSpriteNodesOnMainThread, &ExtractSpriteNodesOnJob,
                                  nullptr, nullptr);
}

void SpriteRenderer::StaticCleanup()
{
    UnregisterRendererTypeCallbacks(kSpriteRendererType);
}

template <class TransferFunction> void SpriteRenderer::Transfer(TransferFunction& transfer)
{
    Renderer::Transfer(transfer);
    transfer.Transfer(m_Sprite, "m_Sprite");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Align();
    transfer.Transfer(m_FlipX, "m_FlipX");
    transfer.Transfer(m_FlipY, "m_FlipY");
    transfer.Align();
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(SpriteRenderer)

SpriteRenderer::SpriteRenderer(MemLabel label, ObjectCreationMode creationMode)
    : Renderer(label, creationMode, kSpriteRendererType)
{
    // Sprites cast and receive no shadows and use no probes until told to.
    m_RendererData.rendererFlags &= static_cast<uint16_t>(
        ~(RendererData::kCastShadowsMask | RendererData::kReceiveShadows | RendererData::kReflectionProbeUsageMask));
    m_RendererData.lightProbeUsage =
        static_cast<uint8_t>(m_RendererData.lightProbeUsage & ~RendererData::kLightProbeUsageMask);
}

void SpriteRenderer::CleanupBeforeDestroy()
{
    m_SpriteNode.Clear();
    m_CachedSprite = nullptr;
    Renderer::CleanupBeforeDestroy();
}

void SpriteRenderer::AwakeAfterLoad(AwakeMode awakeMode)
{
    Renderer::AwakeAfterLoad(awakeMode);
    BoundsChanged();
    UpdateMaterialProperties();
    UpdateCachedSprite();
}

void SpriteRenderer::SecondaryReset()
{
    SetMaterialCount(1);
    const GraphicsSettings* settings = GetGraphicsSettings();
    SetMaterialID(settings != nullptr ? settings->m_SpritesDefaultMaterial.instanceID : 0, 0);
}

void SpriteRenderer::OnResourceDestroyed(UserListEvent)
{
    m_CachedSprite = nullptr;
}

void SpriteRenderer::SetSprite(int32_t spriteInstanceID)
{
    if (spriteInstanceID == m_Sprite.GetInstanceID())
        return;
    m_Sprite.SetInstanceID(spriteInstanceID);
    BoundsChanged();
    UpdateMaterialProperties();
    UpdateCachedSprite();
}

void SpriteRenderer::UpdateCachedSprite()
{
    Sprite* sprite = m_Sprite.Dereference();
    if (sprite == m_CachedSprite)
        return;
    m_CachedSprite = sprite;
    transformDirty = true;
    BoundsChanged();
    m_SpriteNode.Clear();
    if (sprite != nullptr)
        sprite->GetUsers().AddUser(m_SpriteNode);
}

void SpriteRenderer::UpdateMaterialProperties()
{
    Sprite* sprite = m_Sprite.Dereference();
    if (sprite == nullptr)
        return;
    ShaderPropertySheet* sheet = GetWritablePropertySheet();
    FillTextureProperties(*sheet, sprite->GetRenderData());
    sheet->ComputeHash();
    const bool externalAlpha = sprite->GetRenderData().alphaTexture.Dereference() != nullptr;
    for (int i = 0; i < GetMaterialCount(); ++i)
    {
        Material* material = PPtr<Material>(GetMaterialID(i)).Dereference();
        if (material == nullptr)
            continue;
        // The keyword is the material asset's: every user of the material sees it.
        if (externalAlpha)
            material->EnableKeyword(kExternalAlphaKeyword);
        else
            material->DisableKeyword(kExternalAlphaKeyword);
    }
}

SharedSpriteRenderData* SpriteRenderer::GetSpriteRenderData() const
{
    if (m_CachedSprite == nullptr)
        return nullptr;
    SharedSpriteRenderData& geometry = m_CachedSprite->GetRenderData().GetSharedData();
    if (geometry.vertices.empty() || geometry.indices.empty())
        return nullptr;
    geometry.AddReference();
    return &geometry;
}

AABB SpriteRenderer::ComputeLocalAABB() const
{
    if (const Sprite* sprite = m_Sprite.Dereference())
        return sprite->GetBounds(Vector2f(0.0f, 0.0f), m_FlipX, m_FlipY);
    return AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
}

void SpriteRenderer::UpdateLocalAABB()
{
    m_RendererData.localAABB = ComputeLocalAABB();
}

void SpriteRenderer::UpdateTransformInfo()
{
    if (transformDirty)
    {
        const Transform* transform = GetEffectiveTransform();
        m_RendererData.worldMatrix = transform != nullptr ? transform->GetLocalToWorldMatrix() : Matrix4x4f::identity;
        const uint32_t type = transform != nullptr ? transform->GetWorldScaleKind() : 0;
        m_RendererData.transformType = (type & ~kReplacedTransformTypeBits) | kSpriteTransformType;
    }
    if (boundsDirty)
        UpdateLocalAABB();
    m_RendererData.worldAABB = TransformCorners(m_RendererData.localAABB, m_RendererData.worldMatrix);
}

int32_t SpriteRenderer::FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry)
{
    if (GetMaterialCount() > 1)
    {
        const GameObject* gameObject = GetGameObjectPtr();
        char message[512];
        std::snprintf(message, sizeof(message),
                      "%s has more than 1 material attached to its SpriteRenderer. Use Debug Inspector to reset the "
                      "SpriteRenderer's material list.",
                      gameObject != nullptr ? gameObject->GetName() : "");
        ReportMessage(message, 0, __FILE__, __LINE__, kLogScriptingWarning, GetInstanceID());
        return -1;
    }
    if (m_CachedSprite == nullptr)
        return -1;
    // The data first: a node that could not get it would hold references no queue gives back.
    SpriteNodeData* data = AllocateSpriteNodeData(*entry.allocator);
    if (data == nullptr)
        return -1;
    const int32_t index = FillRenderNodeData(nodes, entry);
    if (index < 0)
        return -1;
    InstallSpriteNodeData(nodes[index], *data, GetSpriteRenderData(), m_FlipX, m_FlipY, m_Color);
    return index;
}
