#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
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
constexpr const char* kLooks[] = {"Normal", "Highlighted", "Pressed", "Disabled"};

// A control whose animator plays a controller with the four default trigger names as its triggers: each
// trigger moves it from any state to the state of the same name.
class UiSelectableAnimationTest : public UiControlTest
{
protected:
    UiSelectableAnimationTest()
    {
        using namespace kinetratests;
        ControllerDescription d;
        StateMachineDescription machine;
        for (uint32_t i = 0; i < std::size(kLooks); i++)
        {
            d.parameters.push_back(Parameter(kLooks[i], kinetra::kTriggerType));
            machine.states.push_back(State(kLooks[i]));
            machine.anyState.push_back(Transition(i, {Condition(kinetra::kConditionIf, kLooks[i])}));
        }
        d.layers = {Layer(0)};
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
        for (const char* name : kLooks)
        {
            bool value = false;
            if (playable != nullptr)
                playable->GetBool(kinetratests::NameId(name), value);
            set.push_back(value);
        }
        return set;
    }

    // The state the animator shows after a step of a tenth of a second.
    std::string Played()
    {
        animator->ManualUpdate(0.1f);
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        for (const char* name : kLooks)
            if (info.MatchesName(pravix::Str(name)))
                return name;
        return "?";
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

TEST_F(UiSelectableAnimationTest, TheAnimatorPlaysTheShownLookAndNoEarlierTriggerOfTheFrameLingers)
{
    UseController();
    PointerEventRecord* record = Pointer();
    // Entering, selecting and pressing in one frame fire three triggers; only the last may stay set.
    control->HandlePointerEnter(record);
    control->HandlePointerDown(record);
    EXPECT_EQ(Played(), "Pressed");
    EXPECT_EQ(Played(), "Pressed") << "a highlight trigger left set would move it on";
    control->HandlePointerUp(record);
    EXPECT_EQ(Played(), "Highlighted");
    control->SetInteractable(false);
    EXPECT_EQ(Played(), "Disabled");
    control->SetInteractable(true);
    control->HandlePointerExit(record);
    system->SetSelected(nullptr);
    EXPECT_EQ(Played(), "Normal");
}
} // namespace
} // namespace TessalyEngine::UI::testing
