#include "Runtime/Scripting/PravixBehaviourPropertyBinding.h"

#include <cstring>

#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Scripting/PravixBehaviour.h"

namespace
{
constexpr int32_t kScriptClassID = 114;
constexpr int32_t kBoolValueType = 100001;
constexpr float kEnabledThreshold = 0.001f;

class PravixBehaviourPropertyBinding final : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundCurve& bound) const override
    {
        return static_cast<PravixBehaviour*>(bound.targetObject)->GetEnabled() ? 1.0f : 0.0f;
    }
    void SetFloatValue(const BoundCurve& bound, float value) const override
    {
        static_cast<PravixBehaviour*>(bound.targetObject)
            ->SetEnabled(value > kEnabledThreshold || value < -kEnabledThreshold);
    }
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const override
    {
        if (isObjectReferenceCurve || std::strcmp(attribute, "m_Enabled") != 0)
            return false;
        bound.attributeHash = 0;
        return true;
    }
    int32_t GetPPtrClassID(const BoundCurve&, int32_t&) const override { return kBoolValueType; }
};

PravixBehaviourPropertyBinding s_Binding;
} // namespace

void RegisterPravixBehaviourPropertyBinding(IAnimation& animation)
{
    animation.RegisterAnimationBinding(kScriptClassID, kPravixBehaviourEnabledBinding, &s_Binding);
}
