#pragma once
#include <cstdint>

#include "Runtime/GameCode/Behaviour.h"

namespace UI
{
// Fades, and filters input to, everything below its game object: the canvas renderers below an enabled
// group take its alpha times that of the enabled groups above it, up to one that ignores its parents.
// Main thread.
class CanvasGroup : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(CanvasGroup)

public:
    static constexpr int32_t kClassID = 225;

    CanvasGroup(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode) {}

    void RegisterWithManagers() override { NotifyRenderersBelow(); }
    void UnregisterFromManagers() override { NotifyRenderersBelow(); }

    float GetAlpha() const { return m_Alpha; }
    // Clamped to [0, 1]; an equal value and NaN do nothing.
    void SetAlpha(float alpha);
    bool GetInteractable() const { return m_Interactable != 0; }
    void SetInteractable(bool value) { m_Interactable = value ? 1 : 0; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts != 0; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value ? 1 : 0; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups != 0; }
    void SetIgnoreParentGroups(bool value);

private:
    // Every canvas renderer at or below the group's game object must apply its colour again.
    void NotifyRenderersBelow();

    float m_Alpha = 1.0f;
    uint8_t m_Interactable = 1;
    uint8_t m_BlocksRaycasts = 1;
    uint8_t m_IgnoreParentGroups = 0;
};
} // namespace UI
