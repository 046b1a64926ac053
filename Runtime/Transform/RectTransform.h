#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Transform/Transform.h"

namespace UI
{
class RectTransform;

// Called at the end of every rect transform's awake, so that the layout components driving it can apply
// their values again. The bindings fill it; until then an awake asks nothing more.
using RectTransformAwakeCallback = void (*)(RectTransform& rectTransform);
void SetRectTransformAwakeCallback(RectTransformAwakeCallback callback);
RectTransformAwakeCallback GetRectTransformAwakeCallback();

// The transform of user-interface objects: places a rectangle inside its father's rectangle from two
// anchors, an anchored position, a size delta and a pivot, and writes the resulting local position
// into its transform node so the world-space machinery works unchanged. Moving it by its plain local
// position derives the anchored position back. Main thread only.
class RectTransform : public Transform
{
    TESSALY_DECLARE_OBJECT_CLASS(RectTransform)

public:
    static constexpr int32_t kClassID = 224;
    // Update results.
    static constexpr uint32_t kLocalPositionUpdated = 0x1;
    static constexpr uint32_t kRectUpdated = 0x2;

    RectTransform(MemLabel label, ObjectCreationMode creationMode);

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void ResetToDefaults() override;
    void SecondaryReset() override;
    void TransferWrite(WriteTransfer& transfer) override;
    void TransferRead(ReadTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void TransferReadSwapped(ReadSwappedTransfer& transfer) override;
    void TransferSafeRead(SafeReadTransfer& transfer) override;
    void OnDeactivate(DeactivateOperation deactivateOperation) override;

    Rectf GetRect();
    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // Each setter ignores values within 10 units in the last place of the stored ones.
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);
    // Stores without comparison or update, for a plain Transform being replaced by this one.
    void SetAnchoredPositionRaw(const Vector2f& value) { m_AnchoredPosition = value; }

    Rectf GetRectInParentSpace();
    Vector3f GetPivotPositionInParent();
    uint32_t UpdateRectAndPosition();
    void UpdateRect(bool sendMessages);
    void OnTransformChanged(uint32_t flags);
    void CaptureForReparent(Vector3f& worldPosition, Vector2f& size);
    void RestoreAfterReparent(const Vector3f& worldPosition, const Vector2f& size, bool sendMessages);

    // The canvas layout drives rect transforms through these; nothing is recorded.
    Object* GetDrivingObject() const { return nullptr; }
    void SetDrivingObject(Object* object) { (void)object; }
    void SetDrivenProperties(int32_t properties) { (void)properties; }

    bool IsRectDirty() const { return m_RectDirty != 0; }
    // The class's "OnTransformChanged" handler; part of its static initialisation, again after the
    // message registry is rebuilt.
    static void RegisterMessageHandlers();

    // Serialized: the Transform fields, then "m_AnchorMin", "m_AnchorMax", "m_AnchoredPosition",
    // "m_SizeDelta", "m_Pivot".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    static void StaticInitialize();
    void SetIfChanged(Vector2f& field, const Vector2f& value);

    Rectf m_Rect;
    Vector2f m_AnchorMin;
    Vector2f m_AnchorMax;
    Vector2f m_AnchoredPosition;
    Vector2f m_SizeDelta;
    Vector2f m_Pivot;
    uint8_t m_RectDirty;
};
} // namespace UI
