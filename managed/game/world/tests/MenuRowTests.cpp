#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmManager.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/world/MemberSelector.h"
#include "managed/game/world/MenuRow.h"
#include "managed/game/world/SharedMenuController.h"

namespace Game
{
// A pad whose left stick the test pushes sideways and whose face buttons it holds.
class RowPad : public HelmDevice
{
    PRAVIX_OBJECT(RowPad, HelmDevice)
public:
    RowPad() : HelmDevice(pravix::Str("Row Pad"))
    {
        for (int32_t code : {3, 4, 17, 18})
            AddControl(code, HelmControlTypeName(code));
    }
    void Update(uint64_t tick, float) override
    {
        FeedValue(3, stickX < 0 ? -stickX : 0.0f, tick);
        FeedValue(4, stickX > 0 ? stickX : 0.0f, tick);
        for (int32_t code : {17, 18})
            FeedValue(code, held[code] ? 1.0f : 0.0f, tick);
    }
    float stickX = 0;
    bool held[kHelmControlTypeCount] = {};
};
} // namespace Game

GAME_CLASS(RowPad, Game::HelmDevice) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class MenuRowTest : public ::testing::Test
{
protected:
    MenuRowTest()
    {
        PointerPicker::FocusList = nullptr;
        pravix::NewObject<GameObject>(Str("Input"))->AddComponent<HelmManager>();
        pad = pravix::NewObject<RowPad>();
        HelmInputManager::AttachDevice(pad);
        HelmInputManager::SetCurrentDevice(pad);
        GameDataStore::Instance()->NewGame();
        GameObject* root = pravix::NewObject<GameObject>(PanelRegistry::RootName());
        for (const char* name : {"Row", "Overlay", "Status", "Options", "Shop"})
        {
            auto* panel = pravix::NewObject<GameObject>(Str(name));
            panel->GetTransform()->SetParent(root->GetTransform());
            panel->AddComponent<KitePanel>();
        }
        GameObject* holder = pravix::NewObject<GameObject>(Str("Registry"));
        holder->SetActive(false);
        registry = holder->AddComponent<PanelRegistry>();
        registry->initiallyVisible = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        for (const char* name : {"Row", "Overlay", "Status", "Shop"})
            registry->initiallyVisible->Add(Str(name));
        holder->SetActive(true);
        world.Step();
    }
    ~MenuRowTest() override
    {
        HelmInputManager::DetachDevice(pad);
        PointerPicker::FocusList = nullptr;
    }

    // A row named "Row" of the given entries (false: an inactive entry) and three hidden extras.
    MenuRow* MakeRow(std::vector<bool> active)
    {
        GameObject* holder = pravix::NewObject<GameObject>(Str("Row"));
        holder->SetActive(false);
        MenuRow* row = holder->AddComponent<MenuRow>();
        row->entries = pravix::NewObject<MenuRow::ObjectList>();
        for (bool on : active)
        {
            auto* entry = pravix::NewObject<GameObject>(Str("Entry"));
            entry->GetTransform()->SetParent(holder->GetTransform());
            entry->SetActive(on);
            row->entries->Add(entry);
        }
        row->extraA = pravix::NewObject<GameObject>(Str("Extra A"));
        row->extraB = pravix::NewObject<GameObject>(Str("Extra B"));
        row->extraC = pravix::NewObject<GameObject>(Str("Extra C"));
        holder->SetActive(true);
        world.Step(2);
        return row;
    }
    bool Shown(const char* name) { return registry->panels->Get(Str(name))->GetActiveSelf(); }
    void Push(float x)
    {
        pad->stickX = x;
        world.Step(2);
    }
    float CursorX() const { return PointerPicker::MenuSelectionPosition.x; }

    GameTestWorld world;
    pravix::Ref<RowPad> pad;
    pravix::Ref<PanelRegistry> registry;
};

TEST_F(MenuRowTest, ActiveEntriesAreCentredThirtyApart)
{
    struct Case
    {
        std::vector<bool> active;
        std::vector<float> xs;
    };
    const Case cases[] = {{{true}, {0}}, {{true, false, true, true, true}, {-45, -15, 15, 45}}};
    for (const Case& c : cases)
    {
        MenuRow* row = MakeRow(c.active);
        ASSERT_EQ(row->activeEntries->Count(), static_cast<int32_t>(c.xs.size()));
        for (size_t i = 0; i < c.xs.size(); i++)
            EXPECT_FLOAT_EQ((*row->activeEntries)[static_cast<int32_t>(i)]->GetLocalPosition().x, c.xs[i]);
        EXPECT_FLOAT_EQ(CursorX(), c.xs[0]) << "the cursor starts on the first active entry";
        TessalyEngine::Object::DestroyImmediate(row->GetGameObject());
    }
}

TEST_F(MenuRowTest, TheStickMovesTheCursorOneEntryPerPushAndStopsAtTheEnds)
{
    MakeRow({true, true, true});
    Push(-1);
    EXPECT_FLOAT_EQ(CursorX(), -30) << "left of the first stays";
    Push(0);
    Push(1);
    EXPECT_FLOAT_EQ(CursorX(), 0);
    world.Step(10);
    EXPECT_FLOAT_EQ(CursorX(), 0) << "a held stick moves once";
    Push(0.5f);
    Push(1);
    EXPECT_FLOAT_EQ(CursorX(), 30);
    Push(0);
    Push(1);
    EXPECT_FLOAT_EQ(CursorX(), 30) << "right of the last stays";
}

TEST_F(MenuRowTest, StartingHidesOtherPanelsAndTheSecondButtonOpensTheOptions)
{
    MakeRow({true});
    EXPECT_TRUE(Shown("Row"));
    EXPECT_TRUE(Shown("Overlay"));
    EXPECT_TRUE(Shown("Status"));
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_FALSE(Shown("Shop"));

    pad->held[17] = true;
    world.Step(2);
    pad->held[17] = false;
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_TRUE(Shown("Options"));
    EXPECT_TRUE(Shown("Overlay"));
    EXPECT_FALSE(Shown("Status")) << "opening a panel keeps only the overlay";
}

TEST_F(MenuRowTest, TheHideFlagDeactivatesTheRowBeforeAnyPanelChanges)
{
    GameDataStore::Instance()->SetBool(MenuRow::HideKey(), true);
    MenuRow* row = MakeRow({true});
    EXPECT_FALSE(row->GetGameObject()->GetActiveSelf());
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_TRUE(Shown("Shop"));
    EXPECT_EQ(PointerPicker::GetFocus(), nullptr) << "the hidden row leaves the focus list";
}

TEST_F(MenuRowTest, TheToggleButtonFlipsTheSharedControllersPanel)
{
    GameObject* holder = pravix::NewObject<GameObject>(Str("Controller"));
    holder->SetActive(false);
    SharedMenuController* controller = holder->AddComponent<SharedMenuController>();
    controller->panel = pravix::NewObject<GameObject>(Str("Menu Panel"));
    holder->SetActive(true);
    MakeRow({true});
    pad->held[18] = true;
    world.Step(2);
    pad->held[18] = false;
    world.Step(2);
    EXPECT_FALSE(controller->panel->GetActiveSelf());
}

TEST_F(MenuRowTest, TheMemberSelectorStartsOnTheThirdOptionAndKeepsTheChosenIndex)
{
    GameObject* holder = pravix::NewObject<GameObject>(Str("Selector"));
    holder->SetActive(false);
    MemberSelector* selector = holder->AddComponent<MemberSelector>();
    selector->options = pravix::NewObject<MemberSelector::ObjectList>();
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f})
    {
        auto* option = pravix::NewObject<GameObject>(Str("Option"));
        option->GetTransform()->SetPosition(TessalyEngine::Vector3(x, 5, 0));
        selector->options->Add(option);
    }
    selector->marker = pravix::NewObject<GameObject>(Str("Marker"));
    holder->SetActive(true);
    world.Step(2);
    EXPECT_FLOAT_EQ(selector->marker->GetTransform()->GetPosition().x, 3.0f);
    EXPECT_EQ(PlayerProfile::Instance()->selectedMember, 2);
    selector->Select(0);
    EXPECT_FLOAT_EQ(selector->marker->GetTransform()->GetPosition().x, 1.0f);
    EXPECT_EQ(PlayerProfile::Instance()->selectedMember, 0);
    ExpectLoggedLine("MemberSelector: there is no option 4");
    selector->Select(4);
    EXPECT_EQ(PlayerProfile::Instance()->selectedMember, 0) << "an index past the options changes nothing";
}
} // namespace
} // namespace Game
