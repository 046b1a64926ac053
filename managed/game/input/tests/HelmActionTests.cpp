#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/actions/HelmAction.h"
#include "managed/game/input/actions/HelmActionSet.h"
#include "managed/game/input/actions/HelmAxisAction.h"
#include "managed/game/input/actions/HelmControlBinding.h"
#include "managed/game/input/actions/HelmException.h"
#include "managed/game/input/actions/HelmMouseBinding.h"
#include "managed/game/input/actions/HelmStickAction.h"
#include "managed/game/input/actions/HelmUnmappedBinding.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
class HelmActionTest : public HelmInputTest
{
protected:
    HelmActionTest()
    {
        HelmInputManager::RunSetup();
        pad = pravix::NewObject<ScriptedDevice>("pad", 1);
        HelmInputManager::AttachDevice(pad);
        set = pravix::NewObject<HelmActionSet>();
        set->SetDevice(pad);
    }

    HelmAction* Named(const char* name) { return set->AddNamedAction(pravix::Str(name)); }
    void Next() { Tick(++m_Tick); }

    ScriptedDevice* pad = nullptr;
    HelmActionSet* set = nullptr;

private:
    uint64_t m_Tick = 0;
};

TEST_F(HelmActionTest, TheStrongestBindingGivesTheValueAndItsKind)
{
    world.DefineJoystickAxis("helm mouse x", 3, 0);
    world.MoveJoystickAxis(3, 0, 2.5f); // the pointer's right side reads 0.5
    HelmAction* move = Named("Move");
    move->AddStandardBinding(19);
    move->AddStandardMouseBinding(5);
    pad->Hold(19, -0.8f);
    Next();
    EXPECT_FLOAT_EQ(move->Value(), -0.8f) << "the larger magnitude, its sign kept";
    EXPECT_EQ(move->LastBindingKind(), HelmBindingKind::Control);
    EXPECT_EQ(set->LastBindingKind(), HelmBindingKind::Control);

    pad->Hold(19, 0.5f);
    Next();
    EXPECT_FLOAT_EQ(move->Value(), 0.5f);
    EXPECT_EQ(move->LastBindingKind(), HelmBindingKind::Mouse) << "of equal values the later binding decides";

    set->SetIsActive(false);
    Next();
    EXPECT_FLOAT_EQ(move->Value(), 0.0f);
    EXPECT_EQ(move->BindingsInUse()->Count(), 2) << "the bindings stay";
}

TEST_F(HelmActionTest, AxisAndStickActionsCombineTheirActions)
{
    HelmAction* left = Named("Left");
    HelmAction* right = Named("Right");
    HelmAction* down = Named("Down");
    HelmAction* up = Named("Up");
    left->AddStandardBinding(3);
    right->AddStandardBinding(4);
    down->AddStandardBinding(2);
    up->AddStandardBinding(1);
    HelmAxisAction* axis = set->AddAxisAction(left, right);
    HelmStickAction* stick = set->AddStickAction(left, right, down, up);
    stick->SetFlipY(true);

    const struct
    {
        float negative, positive, expected;
    } cases[] = {{0.3f, 0.3f, 0.0f}, {0.3f, 0.6f, 0.6f}, {0.7f, 0.6f, -0.7f}};
    for (const auto& c : cases)
    {
        pad->Hold(3, c.negative);
        pad->Hold(4, c.positive);
        Next();
        EXPECT_FLOAT_EQ(axis->Value(), c.expected) << c.negative << " against " << c.positive;
    }
    pad->Hold(3, 0.0f);
    pad->Hold(4, 0.0f);
    pad->Hold(1, 1.0f);
    Next();
    EXPECT_FLOAT_EQ(stick->Value().y, -1.0f) << "flipped";
}

TEST_F(HelmActionTest, BindingObjectsBelongToOneActionAndEqualOnesAreKeptOnce)
{
    HelmAction* fire = Named("Fire");
    HelmAction* jump = Named("Jump");
    fire->AddStandardBinding(HelmKeyChord::FromKeys({HelmKeyId::Space}));
    fire->AddStandardBinding(HelmKeyChord::FromKeys({HelmKeyId::Space}));
    EXPECT_EQ(fire->StandardBindings()->Count(), 1);
    EXPECT_EQ(fire->BindingsInUse()->Count(), 1);

    HelmBinding* shared = (*fire->BindingsInUse())[0];
    try
    {
        jump->AddStandardBinding(shared);
        ADD_FAILURE() << "no exception";
    }
    catch (HelmException* exception)
    {
        EXPECT_TRUE(exception->GetMessage()->ToUTF8().ends_with("Fire"));
    }
    EXPECT_THROW(fire->Bind(shared), HelmException*);
    EXPECT_THROW(jump->Unbind(shared), HelmException*);
    EXPECT_THROW(Named("Fire"), HelmException*);
    EXPECT_EQ(set->Actions()->Count(), 2);

    fire->Unbind(shared);
    EXPECT_EQ(fire->BindingsInUse()->Count(), 1) << "listed until the next tick";
    Next();
    EXPECT_EQ(fire->BindingsInUse()->Count(), 0);
    EXPECT_EQ(fire->UsableBindings()->Count(), 0);
    fire->RestoreStandardBindings();
    EXPECT_EQ(fire->BindingsInUse()->Count(), 1);
}

TEST_F(HelmActionTest, BindingsOnCodesTheDeviceLacksAndRawInputs)
{
    HelmAction* look = Named("Look");
    auto* standard = pravix::NewObject<HelmControlBinding>(6);
    auto* extended = pravix::NewObject<HelmControlBinding>(40);
    look->Bind(standard);
    look->Bind(extended);
    EXPECT_TRUE(standard->IsUsable()) << "a standard code";
    EXPECT_FALSE(extended->IsUsable());
    EXPECT_EQ(look->UsableBindings()->Count(), 1);
    EXPECT_FLOAT_EQ(standard->ValueOn(pad), 0.0f);

    pad->Hold(42, 0.0f);
    auto* axis = pravix::NewObject<HelmUnmappedBinding>(HelmRawInput{42, HelmRangeKind::Symmetric});
    EXPECT_FLOAT_EQ(axis->ValueOn(pad), 0.5f) << "a full axis at rest is half way";
    EXPECT_TRUE(axis->IsActiveOn(pad));

    ExpectLoggedLine("A binding that no action holds has no control label.");
    LogCapture log;
    auto* loose = pravix::NewObject<HelmControlBinding>(1);
    EXPECT_EQ(loose->ControlLabel(), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(HelmActionTest, MouseControlsReadButtonsAndAFifthOfTheAxisSides)
{
    world.DefineJoystickAxis("helm mouse x", 3, 0);
    world.DefineJoystickAxis("helm mouse wheel", 3, 1);
    auto value = [](int32_t code) { return pravix::NewObject<HelmMouseBinding>(code)->ValueOn(nullptr); };
    world.MoveJoystickAxis(3, 0, 5.0f);
    EXPECT_FLOAT_EQ(value(5), 1.0f);
    EXPECT_FLOAT_EQ(value(4), 0.0f);
    world.MoveJoystickAxis(3, 0, -2.5f);
    EXPECT_FLOAT_EQ(value(4), 0.5f);
    world.MoveJoystickAxis(3, 1, 1.0f);
    EXPECT_FLOAT_EQ(value(8), 0.2f) << "the third axis's positive side comes first";
    EXPECT_FLOAT_EQ(value(9), 0.0f);
    for (int32_t code : {14, 15, 16})
    {
        EXPECT_LT(HelmMouseBinding::ButtonOf(code), 0) << "past the engine's buttons";
        EXPECT_FLOAT_EQ(value(code), 0.0f);
    }
    EXPECT_EQ(HelmMouseBinding::ButtonOf(13), 6);
    EXPECT_THROW(HelmMouseBinding::ButtonOf(17), pravix::IndexOutOfRangeException*);
}
} // namespace
} // namespace Game
