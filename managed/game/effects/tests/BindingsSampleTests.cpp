#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/MeshRenderer.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Shader.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/core/tests/support/RecordedGUILabels.h"
#include "managed/game/effects/BindingsSample.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/actions/HelmControlBinding.h"
#include "managed/game/input/actions/HelmKeyBinding.h"
#include "managed/game/input/actions/HelmMouseBinding.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;

// The sample on a cube drawn in a colour material, over a pad with the controls the standard bindings name.
class BindingsSamples : public ::testing::Test
{
protected:
    BindingsSamples()
    {
        TessalyEngine::PlayerPrefs::DeleteKey(BindingsSample::BindingsKey());
        device = pravix::NewObject<HelmDevice>(Str("pad"));
        for (int32_t code : {1, 2, 3, 4, 11, 12, 13, 14, 15, 17, 24, 27})
            device->AddControl(code, Str("control"));
        HelmInputManager::SetCurrentDevice(device);
        sample = MakeSample();
        world.Step(); // the first frame has no frame time
    }
    ~BindingsSamples() override { HelmInputManager::SetCurrentDevice(nullptr); }

    BindingsSample* MakeSample()
    {
        auto* cube = pravix::NewObject<TessalyEngine::GameObject>(Str("Cube"));
        auto* shader = pravix::Cast<TessalyEngine::Shader>(TessalyEngine::Resources::Load(Str("Shaders/UnlitColor")));
        cube->AddComponent<TessalyEngine::MeshRenderer>()->SetSharedMaterial(
            pravix::NewObject<TessalyEngine::Material>(shader));
        return cube->AddComponent<BindingsSample>();
    }

    // The two button controls held or not for one tick of the set, then a frame.
    Color Shown(bool first, bool second)
    {
        tick++;
        device->ControlByType(15)->FeedState(first, tick, 0.02f);
        device->ControlByType(17)->FeedState(second, tick, 0.02f);
        device->Commit(tick, 0.02f);
        sample->actionSet->Tick(tick, 0.02f);
        world.Step();
        return sample->renderer->GetMaterial()->GetMainColor();
    }

    GameTestWorld world;
    HelmDevice* device = nullptr;
    BindingsSample* sample = nullptr;
    uint64_t tick = 0;
};

HelmBinding* Key(std::initializer_list<HelmKeyId> keys)
{
    return pravix::NewObject<HelmKeyBinding>(HelmKeyChord::FromKeys(keys));
}
HelmBinding* Control(int32_t code)
{
    return pravix::NewObject<HelmControlBinding>(code);
}
HelmBinding* Mouse(int32_t code)
{
    return pravix::NewObject<HelmMouseBinding>(code);
}

TEST_F(BindingsSamples, EachActionHasItsStandardBindings)
{
    SampleActionSet* set = sample->actionSet;
    struct Case
    {
        HelmAction* action;
        std::vector<HelmBinding*> bindings;
    };
    const Case cases[] = {
        {set->actionA, {Key({HelmKeyId::Shift, HelmKeyId::A}), Control(15), Mouse(1), Mouse(8)}},
        {set->actionB, {Key({HelmKeyId::Space}), Control(17), Control(24), Control(27), Mouse(9)}},
        {set->actionC, {Key({HelmKeyId::LeftArrow}), Control(3), Control(13), Mouse(4)}},
        {set->actionD, {Key({HelmKeyId::RightArrow}), Control(4), Control(14), Mouse(5)}},
        {set->actionE, {Key({HelmKeyId::UpArrow}), Control(1), Control(11), Mouse(7)}},
        {set->actionF, {Key({HelmKeyId::DownArrow}), Control(2), Control(12), Mouse(6)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.action->Name()->ToUTF8());
        HelmAction::BindingList* standard = c.action->StandardBindings();
        ASSERT_EQ(static_cast<int32_t>(c.bindings.size()), standard->Count());
        for (int32_t i = 0; i < standard->Count(); i++)
            EXPECT_TRUE(HelmBinding::AreEqual(c.bindings[i], (*standard)[i])) << i;
    }
    EXPECT_EQ(SampleActionSet::kBindingLimit, set->CaptureOptions()->BindingLimit);
    EXPECT_TRUE(set->CaptureOptions()->UnmappedDevices);
}

TEST_F(BindingsSamples, TheTwoActionsTintTheCubeAndBothMixAtHalf)
{
    struct Case
    {
        bool first, second;
        Color shown;
    };
    const Case cases[] = {{false, false, Color(1, 1, 1, 1)},
                          {true, false, Color(1, 0.5f, 0.5f, 1)},
                          {true, true, Color(0.5f, 0.5f, 0, 1)}};
    for (const Case& c : cases)
    {
        const Color shown = Shown(c.first, c.second);
        EXPECT_FLOAT_EQ(c.shown.r, shown.r) << c.first << c.second;
        EXPECT_FLOAT_EQ(c.shown.g, shown.g) << c.first << c.second;
        EXPECT_FLOAT_EQ(c.shown.b, shown.b) << c.first << c.second;
    }
}

// Saved bindings come back in a sample enabled later; without a saved entry a sample keeps the standard ones.
TEST_F(BindingsSamples, SavedBindingsComeBackThroughThePlayerPreferences)
{
    HelmAction* primary = sample->actionSet->actionA;
    const int32_t standard = primary->BindingsInUse()->Count();
    primary->Unbind((*primary->BindingsInUse())[0]);
    Shown(false, false);
    ASSERT_EQ(standard - 1, primary->BindingsInUse()->Count());
    sample->SaveBindings();
    sample->SavePreferences();
    EXPECT_TRUE(TessalyEngine::PlayerPrefs::HasKey(BindingsSample::BindingsKey()));
    BindingsSample* later = MakeSample();
    world.Step();
    EXPECT_EQ(standard - 1, later->actionSet->actionA->BindingsInUse()->Count());
    EXPECT_FALSE(
        HelmBinding::AreEqual(Key({HelmKeyId::Shift, HelmKeyId::A}), (*later->actionSet->actionA->BindingsInUse())[0]));

    TessalyEngine::PlayerPrefs::DeleteKey(BindingsSample::BindingsKey());
    BindingsSample* fresh = MakeSample();
    world.Step();
    EXPECT_EQ(standard, fresh->actionSet->actionA->BindingsInUse()->Count());
}

// The listen state at the top, then each action with its bindings below it, 22 apart, each binding with its
// remove button and each action with its capture and reset buttons, 25 between actions; the load, save and
// reset-all buttons in a row at the foot.
TEST_F(BindingsSamples, ThePanelListsEachActionAndItsBindingsInRowsWithTheirButtons)
{
    RecordGUILabels();
    RecordGUIButtons();
    sample->OnGUI();
    const std::vector<RecordedGUILabel> labels = RecordedGUILabels();
    const std::vector<RecordedGUILabel> buttons = RecordedGUIButtons();
    auto expectAt = [](const RecordedGUILabel& shown, const char* text, TessalyEngine::Rect rect)
    {
        if (text != nullptr)
        {
            EXPECT_EQ(text, shown.text);
        }
        EXPECT_EQ(rect.x, shown.rect.x) << shown.text;
        EXPECT_EQ(rect.y, shown.rect.y) << shown.text;
        EXPECT_EQ(rect.width, shown.rect.width) << shown.text;
        EXPECT_EQ(rect.height, shown.rect.height) << shown.text;
    };
    ASSERT_FALSE(labels.empty());
    expectAt(labels[0], "Capturing: False", {10, 10, 300, 32});
    float y = 32;
    size_t at = 1;
    size_t button = 0;
    HelmActionSet::ActionList* actions = sample->actionSet->Actions();
    for (int32_t i = 0; i < actions->Count(); i++)
    {
        HelmAction* action = (*actions)[i];
        SCOPED_TRACE(action->Name()->ToUTF8());
        ASSERT_LT(at, labels.size());
        expectAt(labels[at], (action->Name()->ToUTF8() + " = 0").c_str(), {10, y, 300, 22});
        y += 22;
        at++;
        for (int32_t b = 0; b < action->UsableBindings()->Count(); b++, at++, button++, y += 22)
        {
            ASSERT_LT(at, labels.size());
            ASSERT_LT(button, buttons.size());
            expectAt(labels[at], nullptr, {45, y, 300, 22});
            expectAt(buttons[button], "-", {20, y + 3, 20, 17});
        }
        ASSERT_LT(button + 1, buttons.size());
        expectAt(buttons[button++], "+", {20, y + 3, 20, 17});
        expectAt(buttons[button++], "Reset", {50, y + 3, 50, 17});
        y += 25;
    }
    EXPECT_EQ(labels.size(), at);
    y += 3;
    ASSERT_EQ(buttons.size(), button + 3);
    expectAt(buttons[button], "Load", {20, y, 50, 22});
    expectAt(buttons[button + 1], "Save", {80, y, 50, 22});
    expectAt(buttons[button + 2], "Reset", {140, y, 50, 22});
}
} // namespace
} // namespace Game
