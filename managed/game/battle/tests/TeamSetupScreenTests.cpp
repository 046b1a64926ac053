#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Resources.h"
#include "managed/game/battle/PlayerNameEntryScreen.h"
#include "managed/game/battle/TeamSetupScreen.h"
#include "managed/game/battle/tests/InterfaceCamera.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// A roster of five unnamed members, the catalogue's starting items (plain and fine) and the two extra
// items, and the screen with every widget it fills. The fixture's class prefabs are Vanguard, Scout, Sage,
// Warden, Tinker, the free Ranger and the hidden Ghost; the screen starts on the first frame stepped.
class TeamSetup : public ::testing::Test
{
protected:
    TeamSetup()
    {
        MakeInterfaceCamera();
        PointerPicker::FocusList = nullptr;
        // English saved: the settings read it after their French pre-load, which leaves English unread.
        TessalyEngine::PlayerPrefs::SetString(LanguageSettings::SavedLanguageKey(), Str("en"));
        LoadEnglishTextTables();
        ItemCatalog::Instance()->items = pravix::NewObject<ItemCatalog::ItemTable>();
        const char* items[] = {"Cap", "Coat", "Charm", "Boots"};
        for (int32_t slot = 0; slot < 4; slot++)
        {
            AddItem(items[slot], slot);
            AddItem((std::string(items[slot]) + "Fine").c_str(), slot);
        }
        AddItem("Satchel", 2);
        AddItem("Hammer", 0);
        // The frames the members' views and the portraits play.
        atlas = Make<KiteAtlas>("Atlas");
        for (const char* frame : {"appear_00", "restore_00"})
        {
            auto* data = pravix::NewObject<KiteSpriteData>();
            data->name = Str(frame);
            atlas->spriteList->Add(data);
        }
        auto* roster = PlayerProfile::Instance()->roster.Get();
        roster->Clear();
        for (int32_t id = 0; id < TeamSetupScreen::kRosterSize; id++)
        {
            auto* member = Make<TeamMember>("Member");
            member->id = id;
            member->memberName = pravix::String::Empty();
            member->trait = Make<TraitDefinition>("Trait");
            member->trait->atlas = atlas;
            member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
            roster->Add(member);
        }
    }
    ~TeamSetup() override { HelmInputManager::SetCurrentDevice(nullptr); }

    static void AddItem(const char* name, int32_t slot)
    {
        auto* prefab = pravix::NewObject<GameObject>(Str(name));
        prefab->SetActive(false);
        MemberItem* item = prefab->AddComponent<MemberItem>();
        item->memberId = MemberItem::kAnyMember;
        item->slot = slot;
        ItemCatalog::Instance()->items->Add(item->GetDisplayName(), item);
    }

    TeamSetupScreen* Open()
    {
        auto* object = pravix::NewObject<GameObject>(Str("Team Setup"));
        object->SetActive(false);
        screen = object->AddComponent<TeamSetupScreen>();
        screen->memberButtons = pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>();
        screen->memberPortraits = pravix::NewObject<pravix::List<pravix::Ref<SpriteView>>>();
        screen->memberViews = pravix::NewObject<pravix::List<pravix::Ref<SpriteView>>>();
        for (int32_t i = 0; i < TeamSetupScreen::kRosterSize; i++)
        {
            auto* button = pravix::NewObject<GameObject>(Str("Member Button"));
            button->AddComponent<KiteSprite>();
            button->AddComponent<KiteTweenAlpha>();
            screen->memberButtons->Add(button);
            // A portrait is a view of its own widgets, bound to no member.
            SpriteView* portrait = Make<SpriteView>("Portrait");
            portrait->defaultAtlas = atlas;
            portrait->Bind(nullptr);
            screen->memberPortraits->Add(portrait);
            screen->memberViews->Add(Make<SpriteView>("View"));
        }
        screen->swatches = pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>();
        for (int32_t i = 0; i < TeamSetupScreen::GetPalette()->Count(); i++)
            screen->swatches->Add(Make<KiteSprite>("Swatch"));
        screen->memberAnimation = Make<KiteSpriteAnimation>("Animation");
        screen->classLabel = Make<UILabel>("Class");
        screen->classDescription = Make<UILabel>("Description");
        screen->nameLabel = Make<UILabel>("Name");
        screen->nameInput = Make<UIInput>("Name Input");
        screen->infoTitle = Make<UILabel>("Info Title");
        screen->infoStats = Make<UILabel>("Info Stats");
        screen->infoDescription = Make<UILabel>("Info Description");
        screen->infoIcon = Make<KiteSprite>("Info Icon");
        screen->infoPanel = pravix::NewObject<GameObject>(Str("Info"));
        // The class prefabs carry no stat block in the fixture's data; the screen's list keeps them loaded
        // until it reads them again.
        screen->classes = pravix::NewObject<pravix::List<pravix::Ref<ActorDefinition>>>();
        TessalyEngine::Resources::ObjectArray* prefabs =
            TessalyEngine::Resources::LoadAll(TeamSetupScreen::ClassFolder());
        for (int32_t i = 0; i < prefabs->Length(); i++)
        {
            auto* definition = pravix::Cast<GameObject>((*prefabs)[i].Get())->GetComponent<ActorDefinition>();
            definition->stats = pravix::NewObject<StatBlock>();
            screen->classes->Add(definition);
        }
        object->SetActive(true);
        world.Step();
        return screen;
    }

    static TeamMember* Member(int32_t index) { return (*PlayerProfile::Instance()->roster)[index]; }
    static std::string Worn(int32_t index, int32_t slot)
    {
        pravix::Ref<GameItem> item;
        return Member(index)->equipment->TryGetValue(slot, item) ? Utf8(item->GetGameObject()->GetName()) : "";
    }
    void Type(const char* name)
    {
        screen->nameInput->SetValue(Str(name));
        world.Step();
    }

    GameTestWorld world;
    pravix::Ref<KiteAtlas> atlas;
    pravix::Ref<TeamSetupScreen> screen;
};

TEST_F(TeamSetup, EveryMemberStartsWithItsClassItsDefaultNameAndItsItems)
{
    StageProgress::SetName(TeamSetupScreen::SpecialSlotName(), 0);
    Open();
    struct Expected
    {
        const char* actor;
        const char* name;
        const char* slots[4];
    } expected[] = {{"Vanguard", "Bram", {"CapFine", "CoatFine", "CharmFine", "BootsFine"}},
                    {"Scout", "Ada", {"Cap", "Coat", "Charm", "Boots"}},
                    {"Sage", "Mend", {"Cap", "Coat", "Satchel", "Boots"}},
                    {"Warden", "Pip", {"Cap", "Coat", "Charm", "Boots"}},
                    {"Tinker", "Forge", {"Hammer", "Coat", "Charm", "Boots"}}};
    for (int32_t i = 0; i < TeamSetupScreen::kRosterSize; i++)
    {
        EXPECT_EQ(expected[i].actor, Utf8(Member(i)->GetActorName())) << i;
        EXPECT_EQ(expected[i].name, Utf8(Member(i)->GetName())) << i;
        for (int32_t slot = 0; slot < 4; slot++)
            EXPECT_EQ(expected[i].slots[slot], Worn(i, slot)) << i << " slot " << slot;
    }
    // The extra items push a charm and a cap out of their slots; both stay owned.
    EXPECT_EQ(1, PlayerProfile::Instance()->CountAvailableItems(Str("Equipment-AnyMember-Charm"), false));
    EXPECT_EQ(1, PlayerProfile::Instance()->CountAvailableItems(Str("Equipment-AnyMember-Cap"), false));
    EXPECT_EQ(6, screen->classes->Count()) << "the hidden class is left out";
    EXPECT_EQ(screen.Get(), PointerPicker::GetFocus());
}

TEST_F(TeamSetup, SelectingAMemberShowsItsClassAndSelectingItAgainChangesNothing)
{
    Open();
    screen->animationTimer = 1;
    screen->SelectMember(0);
    EXPECT_FLOAT_EQ(1, screen->animationTimer) << "the selected member again: no restart";

    screen->SelectMember(2);
    EXPECT_FLOAT_EQ(TeamSetupScreen::kAnimationSeconds, screen->animationTimer);
    EXPECT_EQ("SAGE", Utf8(screen->classLabel->GetText()));
    EXPECT_EQ("look00-sage", Utf8(screen->memberAnimation->GetNamePrefix()));
    EXPECT_EQ("Mend", Utf8(screen->nameInput->GetValue()));
    EXPECT_EQ("Sage", Utf8((*screen->classes)[screen->classIndex]->GetGameObject()->GetName()));
    EXPECT_EQ("badge_healer", Utf8(screen->infoIcon->GetSpriteName()));
    for (int32_t i = 0; i < TeamSetupScreen::kRosterSize; i++)
        EXPECT_EQ(i == 2, (*screen->memberButtons)[i]->GetComponent<KiteTweenAlpha>()->GetEnabled()) << i;
    EXPECT_FLOAT_EQ(0, (*screen->memberButtons)[0]->GetComponent<KiteSprite>()->GetColor().a);
}

TEST_F(TeamSetup, ADefaultNameFollowsTheClassAndAChangedOneStays)
{
    Open();
    screen->NextClass();
    world.Step();
    EXPECT_EQ("Ranger", Utf8(Member(0)->GetActorName())) << "the one class nobody has";
    EXPECT_EQ("Wren", Utf8(Member(0)->GetName()));

    Type("Lia");
    screen->PreviousClass();
    world.Step();
    EXPECT_EQ("Vanguard", Utf8(Member(0)->GetActorName()));
    EXPECT_EQ("Lia", Utf8(Member(0)->GetName()));
}

TEST_F(TeamSetup, WhenEveryClassIsTakenAFullTurnLeavesTheClassAsItWas)
{
    Open();
    for (int32_t i = 0; i < screen->classes->Count(); i++)
    {
        if (Utf8((*screen->classes)[i]->GetGameObject()->GetName()) == "Ranger")
            screen->classes->RemoveAt(i);
    }
    screen->SelectMember(1);
    for (void (TeamSetupScreen::*step)() : {&TeamSetupScreen::NextClass, &TeamSetupScreen::PreviousClass})
    {
        const int32_t before = screen->classIndex;
        (screen.Get()->*step)();
        world.Step();
        EXPECT_EQ(before, screen->classIndex);
        EXPECT_EQ("Scout", Utf8(Member(1)->GetActorName()));
        EXPECT_EQ("Ada", Utf8(Member(1)->GetName()));
    }
}

TEST_F(TeamSetup, TheCurrentColoursSwatchShowsTheSelectedSprite)
{
    Open();
    screen->ChooseColour(5);
    for (int32_t i = 0; i < screen->swatches->Count(); i++)
    {
        KiteSprite* swatch = (*screen->swatches)[i];
        EXPECT_EQ(i == 5 ? "swatch_selected" : "swatch", Utf8(swatch->GetSpriteName())) << i;
        EXPECT_EQ(12, swatch->GetWidth());
    }
    EXPECT_TRUE(TessalyEngine::Color::Equal(TeamSetupScreen::GetPalette()->operator[](5), Member(0)->colour));
}

TEST_F(TeamSetup, TheSideControlsWalkTheMembersInTheirStandingOrder)
{
    Open();
    auto* device = pravix::NewObject<HelmDevice>(Str("Pad"));
    for (int32_t code : {21, 22})
        device->AddControl(code, Str("shoulder"));
    HelmInputManager::SetCurrentDevice(device);
    uint64_t tick = 10;
    auto press = [&](int32_t code)
    {
        for (bool down : {true, false})
        {
            tick++;
            for (int32_t each : {21, 22})
            {
                device->ControlByType(each)->FeedState(down && each == code, tick, 0);
                device->ControlByType(each)->Commit();
            }
            world.Step();
        }
        return screen->selectedMember;
    };
    // Standing 4, 2, 0, 1, 3: control 22 walks toward 3, control 21 toward 4, each stopping at its end.
    EXPECT_EQ(1, press(22));
    EXPECT_EQ(3, press(22));
    EXPECT_EQ(3, press(22));
    EXPECT_EQ(1, press(21));
    EXPECT_EQ(0, press(21));
    EXPECT_EQ(2, press(21));
    EXPECT_EQ(4, press(21));
    EXPECT_EQ(4, press(21));
    EXPECT_EQ(2, press(22));

    PointerPicker::PushFocus(pravix::NewObject<GameObject>(Str("Dialog")));
    EXPECT_EQ(2, press(22)) << "without the focus nothing moves";
}

TEST_F(TeamSetup, ConfirmingAsksForEveryNameThenForConfirmationAndOnlyYesFinishes)
{
    Open();
    GameDataStore::Instance()->SetBool(PlayerNameEntryScreen::PendingKey(), true);
    screen->SelectMember(3);
    Type("");
    const auto dialogTitle = [&](size_t index)
    {
        auto* dialogs = TessalyEngine::Object::FindAllOfType<PopupDialog>();
        return index < static_cast<size_t>(dialogs->Length()) ? Utf8((*dialogs)[index]->titleLabel->GetText()) : "";
    };
    screen->Confirm();
    EXPECT_EQ(dialogTitle(0), "UNNAMED");
    EXPECT_EQ(dialogTitle(1), "");
    TessalyEngine::Object::DestroyImmediate(
        TessalyEngine::Object::FindAllOfType<PopupDialog>()->operator[](0)->GetGameObject());

    Type("Tove");
    screen->Confirm();
    EXPECT_EQ(dialogTitle(0), "READY?");

    screen->OnConfirmAnswer(1);
    world.Step(2);
    EXPECT_TRUE(GameDataStore::Instance()->GetBool(PlayerNameEntryScreen::PendingKey()));
    EXPECT_EQ(world.Find("Team Ready(Clone)"), nullptr);
    screen->OnConfirmAnswer(0);
    EXPECT_FALSE(GameDataStore::Instance()->GetBool(PlayerNameEntryScreen::PendingKey()));
    world.Step(2);
    EXPECT_NE(world.Find("Team Ready(Clone)"), nullptr) << "the finish opens the overlay";
}
} // namespace
} // namespace Game
