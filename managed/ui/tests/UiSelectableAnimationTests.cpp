#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Playables/AnimatorControllerPlayable.h"
#include "Runtime/Animation/Playables/tests/TestAnimatorController.h"
#include "managed/engine/Animator.h"
#include "managed/ui/tests/ControlTestSupport.h"

namespace TessalyEngine::UI::testing
{
namespace
{
// A control whose animator plays a controller with the four default trigger names as its triggers.
class UiSelectableAnimationTest : public UiControlTest
{
protected:
    UiSelectableAnimationTest()
    {
        using namespace kinetratests;
        ControllerDescription d;
        for (const char* name : {"Normal", "Highlighted", "Pressed", "Disabled"})
            d.parameters.push_back(Parameter(name, kinetra::kTriggerType));
        d.layers = {Layer(0)};
        StateMachineDescription machine;
        machine.states = {State("Idle")};
        d.stateMachines = {machine};
        controller = std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>(1, nullptr));
        ::Object::RegisterNewInstance(controller.get());

        control = Control<Selectable>("control");
        control->SetTransition(SelectableTransition::Animation);
        animator = control->GetGameObject()->AddComponent<Animator>();
        native = static_cast<::Animator*>(animator->GetCachedPtr());
    }
    ~UiSelectableAnimationTest() override { ::Object::Unregister(controller.get()); }

    void UseController() { native->SetRuntimeAnimatorController(controller.get()); }
    // The set triggers, in the order normal, highlighted, pressed, disabled.
    std::vector<bool> Triggers() const
    {
        std::vector<bool> set;
        AnimatorControllerPlayable* playable = native->GetOwnedControllerPlayable();
        for (const char* name : {"Normal", "Highlighted", "Pressed", "Disabled"})
        {
            bool value = false;
            if (playable != nullptr)
                playable->GetBool(kinetratests::NameId(name), value);
            set.push_back(value);
        }
        return set;
    }

    std::unique_ptr<animatortests::TestController> controller;
    Selectable* control = nullptr;
    Animator* animator = nullptr;
    ::Animator* native = nullptr;
};

using Set = std::vector<bool>;

TEST_F(UiSelectableAnimationTest, EachStateSetsItsTriggerAloneAndAStateOutsideTheFourFiresNothing)
{
    UseController();
    ASSERT_NE(native->GetOwnedControllerPlayable(), nullptr);
    control->ApplyStateVisuals(SelectableState::Pressed, false);
    EXPECT_EQ(Triggers(), (Set{false, false, true, false}));
    control->ApplyStateVisuals(SelectableState::Highlighted, false);
    EXPECT_EQ(Triggers(), (Set{false, true, false, false}));
    control->ApplyStateVisuals(static_cast<SelectableState>(4), false);
    EXPECT_EQ(Triggers(), (Set{false, true, false, false})) << "the empty name resets nothing either";
    control->ApplyStateVisuals(SelectableState::Disabled, false);
    EXPECT_EQ(Triggers(), (Set{false, false, false, true}));
    control->ClearStateInstantly();
    EXPECT_EQ(Triggers(), (Set{true, false, false, false}));
}

TEST_F(UiSelectableAnimationTest, NoControllerADisabledAnimatorOrAnotherTransitionFireNothing)
{
    control->ApplyStateVisuals(SelectableState::Pressed, false);
    UseController();
    EXPECT_EQ(Triggers(), (Set{false, false, false, false})) << "no controller then";

    animator->SetEnabled(false);
    control->ApplyStateVisuals(SelectableState::Pressed, false);
    EXPECT_EQ(Triggers(), (Set{false, false, false, false}));
    animator->SetEnabled(true);

    control->SetTransition(SelectableTransition::ColorTint);
    control->ApplyStateVisuals(SelectableState::Pressed, false);
    EXPECT_EQ(Triggers(), (Set{false, false, false, false}));
    control->SetTransition(SelectableTransition::Animation);
    control->ApplyStateVisuals(SelectableState::Pressed, false);
    EXPECT_EQ(Triggers(), (Set{false, false, true, false}));
}
} // namespace
} // namespace TessalyEngine::UI::testing
