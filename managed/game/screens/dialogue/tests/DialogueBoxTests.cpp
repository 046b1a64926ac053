#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Screen.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/dialogue/DialogueEffect.h"
#include "managed/game/screens/dialogue/tests/DialogueTestScene.h"
#include "managed/game/services/CampaignStage.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/StageProgress.h"

namespace Game
{
namespace
{
using namespace DialogueTestScene;
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

class DialogueBoxTest : public ::testing::Test
{
protected:
    DialogueBoxTest() { DialogueBox::instance = nullptr; }

    DialogueBox* BoxOverTree()
    {
        root = MakeTree();
        DialogueBox* box = New(Str("Box"))->AddComponent<DialogueBox>();
        world.Step();
        return box;
    }
    bool IndicatorShown(DialogueBox* box) { return box->FindIndicator()->GetGameObject()->GetActiveSelf(); }

    GameTestWorld world;
    LogCapture log;
    pravix::Ref<GameObject> root;
};

TEST_F(DialogueBoxTest, TheTypewriterTypesACharacterAStepAndTicksAtTheSeparatorAndAtTheEnd)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> shown;
        int sounds;
    };
    const std::string separator = DialogueText::SeparatorText()->ToUTF8();
    for (const Case& c : {Case{"ab", {"", "a", "ab"}, 1}, Case{separator, {"", separator}, 2}, Case{"", {""}, 1}})
    {
        SCOPED_TRACE("text \"" + c.text + "\"");
        DialogueBox* box = BoxOverTree();
        UILabel* label = box->textLabel;
        label->SetText(pravix::String::Empty());
        log.Clear();
        box->StartCoroutine(box->MakeTypeTextRoutine(label, Str(c.text.c_str())).Get());
        std::vector<std::string> shown;
        ASSERT_TRUE(world.StepUntil(
            [&]
            {
                if (shown.empty() || shown.back() != Text(label))
                    shown.push_back(Text(label));
                return box->lineComplete;
            },
            20));
        EXPECT_EQ(shown, c.shown) << "one character a step";
        EXPECT_EQ(TypingSounds(log), c.sounds);
        EXPECT_TRUE(IndicatorShown(box));
        // The typing tick is counted by the line naming its clip, which the fixture leaves out on purpose.
        ExpectLoggedLine("GameAudio: no clip named dialogue_type");
        Object::Destroy(root.Get());
        Object::Destroy(box->GetGameObject());
        world.Step();
    }
}

TEST_F(DialogueBoxTest, CompletingWhileTypingShowsTheWholeLineAtTheNextStepWithoutTheEndSound)
{
    DialogueBox* box = BoxOverTree();
    UILabel* label = box->textLabel;
    box->StartCoroutine(box->MakeTypeTextRoutine(label, Str("hello")).Get());
    ASSERT_TRUE(world.StepUntil([&] { return Text(label) == "h"; }, 10));
    log.Clear();
    box->CompleteLine();
    world.Step(2);
    EXPECT_EQ(Text(label), "hello");
    EXPECT_TRUE(IndicatorShown(box));
    world.Step(5);
    EXPECT_EQ(Text(label), "hello") << "the chain ended at the tap";
    EXPECT_EQ(TypingSounds(log), 0);
}

TEST_F(DialogueBoxTest, InstanceMakesOneNamedBoxOnDemandAndAnswersItAfterwards)
{
    DialogueBox* first = DialogueBox::Instance();
    EXPECT_EQ(DialogueBox::Instance(), first);
    world.Step();
    EXPECT_EQ(DialogueBox::Instance(), first);
    EXPECT_EQ(first->GetGameObject()->GetName()->ToUTF8(), DialogueText::DialogueBoxObjectName()->ToUTF8());
    auto* boxes = first->GetGameObject()->CollectComponents<DialogueBox>();
    EXPECT_EQ(boxes->Length(), 1);
}

TEST_F(DialogueBoxTest, ARootThatAppearsLateIsBoundAndLeftInactiveOneFoundAtOnceKeepsItsState)
{
    DialogueBox* early = DialogueBox::Instance();
    world.Step(3);
    EXPECT_EQ(early->rootObject.Get(), nullptr);
    root = MakeTree();
    world.Step(2);
    EXPECT_EQ(early->rootObject.Get(), root.Get());
    EXPECT_FALSE(root->GetActiveSelf());
    ASSERT_NE(early->textLabel.Get(), nullptr);
    EXPECT_EQ(early->textLabel->GetGameObject()->GetName()->ToUTF8(), DialogueText::DialogueLabelName()->ToUTF8());
    for (GameObject* bound : {early->pictureObject.Get(), early->portraitObject.Get(), early->bubbleObject.Get(),
                              early->frameObject.Get(), early->overlayObject.Get()})
        EXPECT_NE(bound, nullptr);
    world.Step(3);
    EXPECT_EQ(GameTestWorld::WaitingCoroutines().size(), 0u) << "no set-up keeps retrying";

    Object::Destroy(early->GetGameObject());
    Object::Destroy(root.Get());
    world.Step();
    DialogueBox* box = BoxOverTree();
    EXPECT_EQ(box->rootObject.Get(), root.Get());
    EXPECT_TRUE(root->GetActiveSelf());
}

// The picker's click on the root's collider is the box's tap.
TEST_F(DialogueBoxTest, TapsThroughThePickerCompleteThenAdvanceAndTellTheEffectOnlyWhileTheColliderIsOn)
{
    PointerPicker::FocusList = nullptr;
    const int32_t previousWidth = TessalyEngine::Screen::GetWidth();
    const int32_t previousHeight = TessalyEngine::Screen::GetHeight();
    GameTestWorld::SetScreenSize(800, 600);
    auto* eye = New(Str("Eye"))->AddComponent<TessalyEngine::Camera>();
    eye->SetOrthographic(true);
    eye->SetOrthographicSize(5.0f);
    eye->GetGameObject()->SetTag(Str("MainCamera"));
    GameObject* pointer = New(Str("Pointer"), New(Str("Pointer Root"), eye->GetGameObject()));
    New(Str("Pointer Sprite"), pointer)->AddComponent<KiteSprite>();
    pointer->AddComponent<PointerPicker>()->PickLayerMask = 1;

    DialogueBox* box = BoxOverTree();
    root->GetTransform()->SetPosition(TessalyEngine::Vector3(0, 0, 10));
    GameObject* effect = New(Str("Effect"), box->pictureObject);
    DialogueEffect* effectBehaviour = effect->AddComponent<DialogueEffect>();
    box->effectTarget = New(Str("Scene"), effect);
    auto tap = [&]
    {
        for (TessalyEngine::TouchPhase phase : {TessalyEngine::kTouchPhaseBegan, TessalyEngine::kTouchPhaseEnded})
        {
            TessalyEngine::Touch touch;
            touch.m_Position = touch.m_RawPosition = TessalyEngine::Vector2(400, 300);
            touch.m_Phase = phase;
            GameTestWorld::SetTouches(&touch, 1);
            GameTestWorld::MoveMouse(400, 300);
            world.Step();
        }
        GameTestWorld::SetTouches(nullptr, 0);
        world.Step();
    };

    tap();
    EXPECT_FALSE(box->lineComplete) << "outside a dialogue the collider is off";
    root->GetComponent<TessalyEngine::Collider>()->SetEnabled(true);
    tap();
    EXPECT_TRUE(box->lineComplete);
    EXPECT_FALSE(box->advanceRequested);
    EXPECT_FALSE(effectBehaviour->clicked);
    tap();
    EXPECT_TRUE(box->advanceRequested);
    EXPECT_TRUE(effectBehaviour->clicked);
    PointerPicker::FocusList = nullptr;
    GameTestWorld::SetScreenSize(previousWidth, previousHeight);
    // The picker's statics outlive the world; the last tap left the pointer over the box.
    PointerPicker::PointerOverTarget = false;
}

TEST_F(DialogueBoxTest, TheCurrentSlotEntryIsTheFirstExtraOfTheStageName)
{
    EXPECT_EQ(nullptr, DialogueBox::FindCurrentSlotEntry()) << "no stage record";

    auto* stage = New(Str("Stage"))->AddComponent<CampaignStage>();
    stage->index = StageProgress::GetCurrentIndex();
    std::vector<ContentEntry*> extras;
    for (const char* slotName : {"Hill", "Marsh", "Marsh"})
    {
        GameObject* holder =
            New(Str((std::string("Extra") + std::to_string(extras.size())).c_str()), stage->GetGameObject());
        extras.push_back(holder->AddComponent<ContentEntry>());
        extras.back()->namePart = Str(slotName);
        stage->extras->Add(extras.back());
    }
    StageProgress::SetCurrent(stage);
    StageProgress::SetCurrentName(Str("Marsh"));
    log.Clear();
    EXPECT_EQ(extras[1], DialogueBox::FindCurrentSlotEntry());
    std::vector<std::string> logged;
    for (const LogCapture::Entry& entry : log.Entries())
        logged.push_back(entry.message);
    EXPECT_EQ((std::vector<std::string>{"Extra0", "Extra1"}), logged) << "each extra looked at, in order";

    StageProgress::SetCurrentName(Str("Ford"));
    EXPECT_EQ(nullptr, DialogueBox::FindCurrentSlotEntry());
    StageProgress::SetCurrent(nullptr);
}
} // namespace
} // namespace Game
