#include "Runtime/Transform/RectTransform.h"

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Math/UlpsComparison.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"
#include "Runtime/Transform/RendererService.h"

namespace rectransformdetail
{
// The bit every load's awake mode carries (kDidLoadThreaded has it).
constexpr int kAwakeFromFileBit = 0x1;
// Only an awake from run-time code brings the rectangle up to date and tells the game object.
constexpr int kAwakeModesWithoutRectUpdate =
    kAwakeFromFileBit | kInstantiateOrCreateFromCodeAwakeFromLoad | kActivateAwakeFromLoad;

UI::RectTransformAwakeCallback g_AwakeCallback = nullptr;

bool NearlySame(const Vector2f& a, const Vector2f& b)
{
    return CompareApproximatelyUlps(a, b, 10);
}

void HandleTransformChanged(Object* receiver, int32_t messageID, MessageData* data)
{
    (void)messageID;
    static_cast<UI::RectTransform*>(receiver)->OnTransformChanged(static_cast<uint32_t>(data->value));
}

UI::RectTransform* AsRectTransform(Transform* transform)
{
    if (transform == nullptr || !transform->IsDerivedFrom(*UI::RectTransform::GetStaticTypeRecord()))
        return nullptr;
    return static_cast<UI::RectTransform*>(transform);
}
} // namespace rectransformdetail

namespace UI
{
void SetRectTransformAwakeCallback(RectTransformAwakeCallback callback)
{
    rectransformdetail::g_AwakeCallback = callback;
}

RectTransformAwakeCallback GetRectTransformAwakeCallback()
{
    return rectransformdetail::g_AwakeCallback;
}

ClassTypeRecord RectTransform::s_TypeRecord;

void RectTransform::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<RectTransform>(&Transform::s_TypeRecord, kClassID, "RectTransform", "UI", false);
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    registration.staticInitialize = &RectTransform::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

void RectTransform::StaticInitialize()
{
    RegisterRenamedField("RectTransform", "m_Position", "m_AnchoredPosition");
    RegisterMessageHandlers();
}

void RectTransform::RegisterMessageHandlers()
{
    GetMessageRegistry().RegisterHandler(s_TypeRecord, kOnTransformChanged, &rectransformdetail::HandleTransformChanged,
                                         FindTypeByName("int"));
}

RectTransform::RectTransform(MemLabel label, ObjectCreationMode creationMode)
    : Transform(label, creationMode), m_Rect(0.0f, 0.0f, 0.0f, 0.0f), m_AnchorMin(0.5f, 0.5f), m_AnchorMax(0.5f, 0.5f),
      m_AnchoredPosition(0.0f, 0.0f), m_SizeDelta(100.0f, 100.0f), m_Pivot(0.5f, 0.5f), m_RectDirty(1)
{
}

void RectTransform::ResetToDefaults()
{
    Transform::ResetToDefaults();
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f(0.0f, 0.0f);
    m_SizeDelta = Vector2f(100.0f, 100.0f);
    m_Pivot = Vector2f(0.5f, 0.5f);
    m_RectDirty = 1;
}

void RectTransform::SecondaryReset()
{
    GameObject* gameObject = GetGameObjectPtr();
    RendererService* renderers = GetRendererService();
    const ClassTypeRecord* spriteRendererType = renderers != nullptr ? renderers->GetSpriteRendererType() : nullptr;
    if (gameObject == nullptr || spriteRendererType == nullptr)
        return;
    Tessaly::Component* spriteRenderer = gameObject->GetComponentOfType(*spriteRendererType);
    if (spriteRenderer == nullptr)
        return;
    SpriteMetrics sprite;
    if (!renderers->GetSprite(*spriteRenderer, sprite))
    {
        SetSizeDelta(Vector2f(1.0f, 1.0f));
        return;
    }
    const Vector2f size(sprite.rectWidth / sprite.pixelsPerUnit, sprite.rectHeight / sprite.pixelsPerUnit);
    SetSizeDelta(size);
    if (size.x == 0.0f || size.y == 0.0f)
        return;
    // The pivot lands on the sprite's origin within its bounds.
    const AABB& bounds = sprite.bounds;
    SetPivot(
        Vector2f(-(bounds.m_Center.x - bounds.m_Extent.x) / size.x, -(bounds.m_Center.y - bounds.m_Extent.y) / size.y));
}

void RectTransform::AwakeAfterLoad(AwakeMode awakeMode)
{
    Transform::AwakeAfterLoad(awakeMode);
    if ((awakeMode & rectransformdetail::kAwakeModesWithoutRectUpdate) == 0)
        UpdateRect(true);
    if (rectransformdetail::g_AwakeCallback != nullptr)
        rectransformdetail::g_AwakeCallback(*this);
}

void RectTransform::OnDeactivate(DeactivateOperation deactivateOperation)
{
    if (deactivateOperation == kComponentRemovalDeactivate)
        SendMessageToHierarchy(kOnRectTransformRemoved, nullptr);
}

Rectf RectTransform::GetRect()
{
    if (m_RectDirty != 0)
        UpdateRect(false);
    return m_Rect;
}

void RectTransform::SetIfChanged(Vector2f& field, const Vector2f& value)
{
    if (rectransformdetail::NearlySame(field, value))
        return;
    field = value;
    UpdateRect(true);
}

void RectTransform::SetAnchorMin(const Vector2f& value)
{
    SetIfChanged(m_AnchorMin, value);
}

void RectTransform::SetAnchorMax(const Vector2f& value)
{
    SetIfChanged(m_AnchorMax, value);
}

void RectTransform::SetAnchoredPosition(const Vector2f& value)
{
    SetIfChanged(m_AnchoredPosition, value);
}

void RectTransform::SetSizeDelta(const Vector2f& value)
{
    SetIfChanged(m_SizeDelta, value);
}

void RectTransform::SetPivot(const Vector2f& value)
{
    SetIfChanged(m_Pivot, value);
}

Rectf RectTransform::GetRectInParentSpace()
{
    Rectf parent(0.0f, 0.0f, 0.0f, 0.0f);
    if (RectTransform* father = rectransformdetail::AsRectTransform(GetParent()))
    {
        if (father->m_RectDirty != 0)
            father->UpdateRect(false);
        parent = father->m_Rect;
    }
    const float minX = parent.x + parent.width * m_AnchorMin.x;
    const float minY = parent.y + parent.height * m_AnchorMin.y;
    const float maxX = parent.x + parent.width * m_AnchorMax.x;
    const float maxY = parent.y + parent.height * m_AnchorMax.y;
    return Rectf(minX + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x,
                 minY + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y, maxX - minX + m_SizeDelta.x,
                 maxY - minY + m_SizeDelta.y);
}

Vector3f RectTransform::GetPivotPositionInParent()
{
    const Rectf r = GetRectInParentSpace();
    return Vector3f(r.x + r.width * m_Pivot.x, r.y + r.height * m_Pivot.y, GetLocalPosition().z);
}

uint32_t RectTransform::UpdateRectAndPosition()
{
    uint32_t result = 0;
    const Rectf r = GetRectInParentSpace();
    const float pivotX = r.x + r.width * m_Pivot.x;
    const float pivotY = r.y + r.height * m_Pivot.y;
    const Vector3f local = GetLocalPosition();
    if (pivotX != local.x || pivotY != local.y)
    {
        SetLocalPositionNoNotify(Vector3f(pivotX, pivotY, local.z));
        result |= kLocalPositionUpdated;
    }
    const Rectf rect(-r.width * m_Pivot.x, -r.height * m_Pivot.y, r.width, r.height);
    if (!(rect == m_Rect))
    {
        m_Rect = rect;
        result |= kRectUpdated;
    }
    m_RectDirty = 0;
    return result;
}

void RectTransform::UpdateRect(bool sendMessages)
{
    const uint32_t bits = UpdateRectAndPosition();
    if ((bits & kLocalPositionUpdated) != 0 && sendMessages)
        MarkChangedAndQueue(kPositionChanged | kChangedByEngine);
    if ((bits & kRectUpdated) == 0)
        return;
    for (size_t i = 0; i < GetChildrenCount(); i++)
    {
        if (RectTransform* child = rectransformdetail::AsRectTransform(&GetChild(i)))
            child->UpdateRect(sendMessages);
    }
    if (sendMessages)
        SendMessageToGameObject(kOnRectTransformDimensionsChange, nullptr);
}

void RectTransform::OnTransformChanged(uint32_t flags)
{
    if ((flags & kParentChanged) != 0)
    {
        UpdateRect(true);
        return;
    }
    if ((flags & (kPositionChanged | kChangedByEngine | kSiblingOrderChanged)) != kPositionChanged)
        return;
    const Vector3f local = GetLocalPosition();
    const Vector3f pivot = GetPivotPositionInParent();
    SetAnchoredPosition(
        Vector2f(m_AnchoredPosition.x + (local.x - pivot.x), m_AnchoredPosition.y + (local.y - pivot.y)));
}

void RectTransform::CaptureForReparent(Vector3f& worldPosition, Vector2f& size)
{
    if (m_RectDirty != 0)
        UpdateRect(false);
    size = Vector2f(m_Rect.width, m_Rect.height);
    worldPosition = GetPosition();
}

void RectTransform::RestoreAfterReparent(const Vector3f& worldPosition, const Vector2f& size, bool sendMessages)
{
    const Rectf r = GetRectInParentSpace();
    m_SizeDelta.x += size.x - r.width;
    m_SizeDelta.y += size.y - r.height;
    UpdateRectAndPosition();
    const Vector3f offset = worldPosition - GetPosition();
    const Matrix4x4f worldToLocal =
        GetParent() != nullptr ? GetParent()->GetWorldToLocalMatrix() : GetWorldToLocalMatrix();
    m_AnchoredPosition.x +=
        worldToLocal.Get(0, 0) * offset.x + worldToLocal.Get(0, 1) * offset.y + worldToLocal.Get(0, 2) * offset.z;
    m_AnchoredPosition.y +=
        worldToLocal.Get(1, 0) * offset.x + worldToLocal.Get(1, 1) * offset.y + worldToLocal.Get(1, 2) * offset.z;
    UpdateRect(sendMessages);
}
} // namespace UI
