#pragma once
#include <memory>
#include <span>
#include <vector>

#include "Runtime/Animation/Kinetra/tests/support/ControllerConstantBuilder.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"

namespace animatortests
{
// A controller built from a description, with the clips its states name and the behaviours its
// states carry; the parameter "Curve" is driven by a curve.
class TestController final : public RuntimeAnimatorController
{
public:
    TestController(const kinetratests::ControllerDescription* description, std::vector<AnimationClip*> clips)
        : RuntimeAnimatorController(kMemAnimation, kCreateObjectDefault), m_Clips(std::move(clips))
    {
        if (description != nullptr)
            m_Built = std::make_unique<kinetratests::BuiltController>(*description);
        SetName("Walker");
    }
    const kinetra::ControllerConstant* GetControllerConstant() const override
    {
        return m_Built != nullptr ? &m_Built->Constant() : nullptr;
    }
    std::span<AnimationClip* const> GetClipTable() const override { return m_Clips; }
    bool IsParameterDrivenByCurve(uint32_t id) const override { return id == kinetratests::NameId("Curve"); }
    bool IsThreadSafe() const override { return true; }
    std::span<const int32_t> GetBehaviourInstanceIDs() const override { return behaviours; }
    const StateMachineBehaviourDescription* GetBehaviourDescription() const override
    {
        return behaviours.empty() ? nullptr : &behaviourDescription;
    }

    // Which behaviours the states carry: set before an animator binds the controller.
    std::vector<int32_t> behaviours;
    StateMachineBehaviourDescription behaviourDescription;

private:
    std::unique_ptr<kinetratests::BuiltController> m_Built;
    std::vector<AnimationClip*> m_Clips;
};
} // namespace animatortests
