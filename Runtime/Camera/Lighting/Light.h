#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Lighting/LightManager.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/GameCode/Behaviour.h"

// The lens-flare asset a light refers to. No flare asset class is registered in this system, so the
// reference never resolves; it is still stored under its own type name.
class Flare
{
public:
    static const char* GetPPtrTypeString() { return "PPtr<Flare>"; }
};

// The component that makes its game object emit light. What the renderer reads lives in the light's
// SharedLightData; every write first gives the light a record of its own, so records that culling jobs
// and render loops hold never change under them. Main thread only.
class Light : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(Light)

public:
    static constexpr int32_t kClassID = 108;
    static constexpr int kFieldVersion = 7;
    static constexpr float kMaxIntensity = 8.0f;

    Light(MemLabel label, ObjectCreationMode creationMode);

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void CleanupBeforeDestroy() override;
    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // The current record; holders that keep it past this frame take a reference.
    const SharedLightData& GetSharedData() const { return *m_SharedData; }
    SharedLightData* GetSharedDataPtr() const { return m_SharedData; }
    bool IsListed() const { return m_ListNode.IsListed(); }

    const ColorRGBAf& GetColor() const { return m_SharedData->m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_SharedData->m_Intensity; }
    // Negative values store 0, values above kMaxIntensity store kMaxIntensity.
    void SetIntensity(float value);
    float GetBounceIntensity() const { return m_BounceIntensity; }
    void SetBounceIntensity(float value) { m_BounceIntensity = value; }

    // Every writer calls this first: a record held elsewhere is replaced by a copy the light owns alone.
    void UnshareSharedData();
    // Writers of the record that are not setters of their own (the animation binding, tests).
    SharedLightData& GetWritableSharedData();
    // Recomputes the derived data after a change.
    void Refresh();
    void OnTransformChanged();
    // Keeps the light's record in the halo list while it draws a halo, is enabled and active.
    void UpdateHalo();
    // The light's id in the halo list; 0 for none.
    int32_t GetHaloHandle() const { return m_HaloHandle; }

private:
    void RecomputeTransform();

    LightListNode m_ListNode;
    SharedLightData* m_SharedData = nullptr;
    PPtr<Flare> m_Flare;
    float m_BounceIntensity = 1.0f;
    int32_t m_HaloHandle = 0;
};
