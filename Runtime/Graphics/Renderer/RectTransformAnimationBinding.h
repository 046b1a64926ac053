#pragma once
#include "Runtime/Scenes/IAnimationBinding.h"

// The float curve "m_LocalPosition.z" of rect transforms: the only part of their position that the rect
// layout leaves to animation. Targets that are not rect transforms read 0 and ignore writes. Main thread.
class RectTransformPropertyBinding : public IAnimationBinding
{
public:
    static constexpr int32_t kFloatTypeID = 100002;

    float GetFloatValue(const BoundCurve& bound) const override;
    // Writes and updates the rect only when z changes.
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const override;
    // The float type for the bound path, -1 for any other record; nothing is resolved.
    int32_t GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const override;
};

// Registers the binding with the animation module when it is there; the clean-up frees it. Module
// start-up and clean-up.
void RegisterRectTransformAnimationBinding();
void UnregisterRectTransformAnimationBinding();
