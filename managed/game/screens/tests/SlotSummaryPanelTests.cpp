#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmManager.h"
#include "managed/game/screens/SlotSummaryPanel.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// A pad whose confirm button the test holds.
class SummaryPad : public HelmDevice
{
    PRAVIX_OBJECT(SummaryPad, HelmDevice)
public:
    SummaryPad() : HelmDevice(pravix::Str("Summary Pad")) { AddControl(15, HelmControlTypeName(15)); }
    void Update(uint64_t tick, float) override { FeedValue(15, held ? 1.0f : 0.0f, tick); }
    bool held = false;
};
} // namespace Game

GAME_CLASS(SummaryPad, Game::HelmDevice) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

// The panel among the registry's panels, the flow controller's stage tables, the confirm pad current and
// the main camera with the popup's anchor.
class SlotSummaryTest : public ::testing::Test
{
protected:
    SlotSummaryTest()
    {
        PointerPicker::FocusList = nullptr;
        // A completed slot is saved, so the game has a file to save to.
        GameDataStore::Instance()->NewGame();
        New("Input")->AddComponent<HelmManager>();
        pad = pravix::NewObject<SummaryPad>();
        HelmInputManager::AttachDevice(pad);
        HelmInputManager::SetCurrentDevice(pad);

        GameObject* eye = New("Eye");
        eye->AddComponent<TessalyEngine::Camera>();
        eye->SetTag(Str("MainCamera"));
        anchor = New(SlotSummaryText::CameraPopupParentName()->ToUTF8().c_str(), eye);

        flow = New("Flow")->AddComponent<FlowController>();
        for (int32_t stage = 0; stage < FlowController::kStageCount; stage++)
        {
            flow->lowerThreshold->Add(100 + stage);
            flow->upperThreshold->Add(1000);
            flow->stageReward->Add(stage * 10);
            flow->shownPerStage->Add(stage * 3);
        }

        GameObject* root = New(PanelRegistry::RootName()->ToUTF8().c_str());
        GameObject* panelObject = New(SlotSummaryText::NextPanelHidden()->ToUTF8().c_str(), root);
        panelObject->AddComponent<KitePanel>();
        New(SlotSummaryText::NextPanelShown()->ToUTF8().c_str(), root)->AddComponent<KitePanel>();
        // The flow controller shows the stage panel when it starts.
        New(FlowController::StagePanelName()->ToUTF8().c_str(), root)->AddComponent<KitePanel>();
        GameObject* registry = New("Registry");
        registry->SetActive(false);
        registry->AddComponent<PanelRegistry>()->initiallyVisible =
            pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        PanelRegistry::Instance();
        registry->SetActive(true);

        panelObject->SetActive(false);
        panel = panelObject->AddComponent<SlotSummaryPanel>();
        panel->titleLabel = New("Title", panelObject)->AddComponent<UILabel>();
        panel->amountLabel = New("Amount", panelObject)->AddComponent<UILabel>();
        panel->noteLabel = New("Note", panelObject)->AddComponent<UILabel>();
        panel->targetLabel = New("Target", panelObject)->AddComponent<UILabel>();
        panel->goalLabel = New("Goal", panelObject)->AddComponent<UILabel>();
        panel->targetLabel->SetText(Str("aim {n}"));
        panel->goalLabel->SetText(Str("{n} runs"));
    }
    ~SlotSummaryTest() override
    {
        HelmInputManager::DetachDevice(pad);
        PointerPicker::FocusList = nullptr;
    }

    void Slot(int32_t index, int32_t rewardKind)
    {
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), index);
        flow->stageState->Clear();
        for (int32_t stage = 0; stage < FlowController::kStageCount; stage++)
            flow->stageState->Add(rewardKind);
    }
    void Show()
    {
        panel->GetGameObject()->SetActive(true);
        world.Step(2);
    }
    void PressConfirm()
    {
        pad->held = true;
        world.Step();
        pad->held = false;
        world.Step();
    }
    bool Shown(pravix::String* name) { return PanelRegistry::Instance()->panels->Get(name)->GetActiveSelf(); }

    GameTestWorld world;
    pravix::Ref<SummaryPad> pad;
    pravix::Ref<GameObject> anchor;
    pravix::Ref<FlowController> flow;
    pravix::Ref<SlotSummaryPanel> panel;
};

TEST_F(SlotSummaryTest, TheRewardOfKindZeroShowsHalfTruncatedTowardZeroAndThePlaceholdersFillOnce)
{
    for (int32_t reward : {5, -5})
    {
        SCOPED_TRACE(reward);
        Slot(0, 0);
        (*flow->stageReward)[1] = reward;
        panel->Refresh();
        EXPECT_EQ(Text(panel->amountLabel), SlotSummaryText::AmountPrefix()->ToUTF8() + std::to_string(reward / 2));
    }
    EXPECT_EQ(Text(panel->targetLabel), "aim 3") << "slot number 1's target";
    EXPECT_EQ(Text(panel->goalLabel), std::to_string(PlayerProfile::GetEntryThreshold(1)) + " runs");
    const std::string note = Text(panel->noteLabel);
    EXPECT_EQ(note.substr(note.rfind(' ') + 1), std::to_string(100 - PlayerProfile::Instance()->GetCounter()));
    Slot(0, 1);
    (*flow->stageReward)[1] = 10;
    panel->Refresh();
    EXPECT_EQ(Text(panel->noteLabel), "");
    EXPECT_EQ(Text(panel->amountLabel), SlotSummaryText::AmountPrefix()->ToUTF8() + "10");
}

TEST_F(SlotSummaryTest, TheFirstSlotsCloseAtOnceLaterOnesAfterThePopupIsGone)
{
    struct Case
    {
        int32_t slotBefore;
        bool popup;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}})
    {
        SCOPED_TRACE(c.slotBefore);
        Slot(c.slotBefore, 1);
        Show();
        GameDataStore::Instance()->SetBool(GameDataStore::AfterBattlePendingKey(), true);
        panel->Confirm();
        EXPECT_EQ(PlayerProfile::GetCurrentSlot(), c.slotBefore + 1);
        std::string started = SlotSummaryText::SlotStartedKeyPrefix()->ToUTF8() + std::to_string(c.slotBefore + 1);
        EXPECT_TRUE(GameDataStore::Instance()->GetBoolOr(Str(started.c_str()), false));
        EXPECT_FALSE(GameDataStore::Instance()->HasKey(GameDataStore::AfterBattlePendingKey()))
            << "the stage is finished: a continued game goes on from the menu";
        world.Step(2);
        EXPECT_EQ(anchor->GetTransform()->GetChildCount(), c.popup ? 1 : 0);
        EXPECT_EQ(Shown(SlotSummaryText::NextPanelShown()), !c.popup);
        if (c.popup)
        {
            GameObject* popup = anchor->GetTransform()->GetChild(0)->GetGameObject();
            EXPECT_EQ(popup->GetTransform()->GetLocalPosition().x, 0.0f);
            EXPECT_EQ(popup->GetTransform()->GetLocalScale().x, 1.0f);
            Object::Destroy(popup);
            world.Step(2);
            EXPECT_TRUE(Shown(SlotSummaryText::NextPanelShown()));
        }
        world.Step(GameTestWorld::kFramesPerSecond);
        EXPECT_FALSE(Shown(SlotSummaryText::NextPanelHidden()));
        PanelRegistry::Instance()->Hide(SlotSummaryText::NextPanelShown());
        world.Step(GameTestWorld::kFramesPerSecond);
    }
}

TEST_F(SlotSummaryTest, TheConfirmButtonActsOnlyWithTheFocusAndCompletesTheSlotOnce)
{
    Slot(0, 1);
    Show();
    auto* other = New("Other Screen")->AddComponent<KitePanel>();
    PointerPicker::PushFocus(other);
    PressConfirm();
    EXPECT_EQ(PlayerProfile::GetCurrentSlot(), 0) << "another screen holds the focus";
    PointerPicker::RemoveFocus(other);
    PressConfirm();
    EXPECT_EQ(PlayerProfile::GetCurrentSlot(), 1);
    Slot(1, 1);
    panel->Confirm();
    EXPECT_EQ(PlayerProfile::GetCurrentSlot(), 1) << "the panel closes already";
}

TEST_F(SlotSummaryTest, ATapOnThePanelsButtonConfirmsByName)
{
    Slot(0, 1);
    Show();
    panel->GetGameObject()->SendMessage(Str("Confirm"));
    world.Step(2);
    EXPECT_EQ(PlayerProfile::GetCurrentSlot(), 1);
    EXPECT_TRUE(Shown(SlotSummaryText::NextPanelShown()));
}
} // namespace
} // namespace Game
