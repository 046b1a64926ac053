#include "Runtime/UI/CanvasRenderer.h"

#include <string>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/CanvasManager.h"

namespace UI
{
ClassTypeRecord CanvasRenderer::s_TypeRecord;

void CanvasRenderer::RegisterObjectClass()
{
    ClassRegistration registration = MakeClassRegistration<CanvasRenderer>(&Tessaly::Component::s_TypeRecord, kClassID,
                                                                           "CanvasRenderer", "UI", false);
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    registration.staticInitialize = &CanvasRenderer::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

void CanvasRenderer::StaticInitialize()
{
    MessageRegistry& messages = GetMessageRegistry();
    messages.RegisterHandler(s_TypeRecord, kOnTransformChanged, &CanvasRenderer::OnTransformChanged,
                             FindTypeByName("int"));
    for (const MessageDef* message : {&kOnBeforeTransformParentChanged, &kOnTransformParentChanged})
        messages.RegisterHandler(s_TypeRecord, *message, &CanvasRenderer::OnTransformChanged, nullptr);
}

void CanvasRenderer::OnTransformChanged(Object* receiver, int32_t, MessageData*)
{
    static_cast<CanvasRenderer*>(receiver)->MarkChanged(0);
}

CanvasRenderer::~CanvasRenderer()
{
    ReleaseMesh();
}

void CanvasRenderer::CleanupBeforeDestroy()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveRenderer(*this);
    ReleaseMesh();
    Tessaly::Component::CleanupBeforeDestroy();
}

void CanvasRenderer::OnRemovedFromGameObject()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveRenderer(*this);
}

void CanvasRenderer::OnDeactivate(DeactivateOperation)
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->SetRendererDirty(*this);
}

void CanvasRenderer::MarkChanged(uint16_t bits)
{
    m_ChangeMask |= bits;
    if (CanvasManager* manager = GetCanvasManager())
        manager->SetRendererDirty(*this);
}

void CanvasRenderer::SyncedIntoBatch(int32_t depth)
{
    m_AbsoluteDepth = depth;
    m_ChangeMask = 0;
}

void CanvasRenderer::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    MarkChanged(kCanvasRendererColorChanged);
}

void CanvasRenderer::EnableRectClipping(const Rectf& rect)
{
    if (m_ClippingEnabled && m_ClipRect == rect)
        return;
    m_ClippingEnabled = true;
    m_ClipRect = rect;
    MarkChanged(kCanvasRendererClipChanged);
}

void CanvasRenderer::DisableRectClipping()
{
    if (!m_ClippingEnabled)
        return;
    m_ClippingEnabled = false;
    MarkChanged(kCanvasRendererClipChanged);
}

void CanvasRenderer::SetHasPopInstruction(bool value)
{
    if (m_HasPopInstruction == value)
        return;
    m_HasPopInstruction = value;
    MarkChanged(0);
}

bool CanvasRenderer::Resize(dynamic_array<PPtr<Material>>& slots, int count)
{
    const size_t size = count > 0 ? static_cast<size_t>(count) : 0;
    if (size == slots.size())
        return false;
    slots.resize_fill(size, PPtr<Material>());
    return true;
}

bool CanvasRenderer::SetSlot(dynamic_array<PPtr<Material>>& slots, Material* material, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= slots.size())
    {
        ErrorString("Failed setting material. Index is out of bounds.");
        return false;
    }
    slots[index] = PPtr<Material>(material);
    return true;
}

void CanvasRenderer::SetMaterialCount(int count)
{
    if (Resize(m_Materials, count))
        MarkChanged(kCanvasRendererMaterialsChanged);
}

void CanvasRenderer::SetPopMaterialCount(int count)
{
    if (Resize(m_PopMaterials, count))
        MarkChanged(kCanvasRendererMaterialsChanged);
}

void CanvasRenderer::SetMaterial(Material* material, int index)
{
    if (SetSlot(m_Materials, material, index))
        MarkChanged(kCanvasRendererMaterialsChanged);
}

void CanvasRenderer::SetPopMaterial(Material* material, int index)
{
    if (SetSlot(m_PopMaterials, material, index))
        MarkChanged(kCanvasRendererMaterialsChanged);
}

void CanvasRenderer::SetTexture(Texture* texture)
{
    const int32_t dimension = texture != nullptr ? texture->GetTextureDimension() : 0;
    if (m_Texture.GetInstanceID() == PPtr<Texture>(texture).GetInstanceID() && m_TextureDimension == dimension)
        return;
    m_Texture = PPtr<Texture>(texture);
    m_TextureDimension = dimension;
    MarkChanged(kCanvasRendererMaterialsChanged);
}

void CanvasRenderer::SetAlphaTexture(Texture* texture)
{
    if (m_AlphaTexture.GetInstanceID() == PPtr<Texture>(texture).GetInstanceID())
        return;
    m_AlphaTexture = PPtr<Texture>(texture);
    MarkChanged(kCanvasRendererMaterialsChanged);
}

void CanvasRenderer::ReleaseMesh()
{
    if (m_MeshData != nullptr)
        m_MeshData->DropReference(kMemVertexData);
    m_MeshData = nullptr;
}

void CanvasRenderer::SetMesh(Mesh* mesh)
{
    ReleaseMesh();
    if (mesh != nullptr)
    {
        m_MeshData = mesh->AcquireSharedMeshData();
        m_MeshBounds = mesh->GetLocalAABB();
        if (mesh->SubMeshCount() > static_cast<size_t>(kMaxSubMeshes))
        {
            const std::string message =
                FormatToString("Mesh '%s' has more than the %d submeshes. Extra submeshes will be ignored.",
                               mesh->GetName(), kMaxSubMeshes);
            ReportMessage(message.c_str(), 0, __FILE__, __LINE__, kLogScriptingWarning, mesh->GetInstanceID());
        }
    }
    else
    {
        m_MeshBounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    }
    MarkChanged(kCanvasRendererMeshChanged);
}

void CanvasRenderer::Clear()
{
    ReleaseMesh();
    m_MeshBounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    m_Materials.clear();
    m_Texture = PPtr<Texture>();
    m_TextureDimension = 0;
    m_AlphaTexture = PPtr<Texture>();
    MarkChanged(kCanvasRendererCleared);
}

void CanvasRenderer::SetCull(bool cull)
{
    if (m_Cull == cull)
        return;
    m_Cull = cull;
    MarkChanged(kCanvasRendererCullChanged);
}
} // namespace UI
