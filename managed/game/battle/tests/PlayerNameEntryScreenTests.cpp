#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/battle/PlayerNameEntryScreen.h"
#include "managed/game/battle/tests/InterfaceCamera.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

TEST(PlayerNameFilter, ControlsMarksAndFormatGoLettersOfEveryScriptStay)
{
    struct Case
    {
        const char* typed;
        const char* kept;
    };
    for (const Case& c :
         {Case{"Ann\tMarie", "AnnMarie"}, Case{"Line\nBreak\r", "LineBreak"}, Case{"Åsa Ødegård", "Åsa Ødegård"},
          Case{"Юлия", "Юлия"}, Case{"李小龍", "李小龍"}, Case{"أحمد", "أحمد"}, Case{"Zoë 3!", "Zoë 3!"},
          Case{"R2-D2 #1 ★ $5 (ok)?", "R2-D2 #1 ★ $5 (ok)?"}, Case{"e\xcc\x81", "e"}, Case{"x\xc2\xb2", "x"},
          Case{"\xe2\x80\x8bname", "name"}, Case{"\xee\x80\x80pri", "pri"}})
        EXPECT_EQ(c.kept, Utf8(PlayerNameEntryScreen::FilterName(pravix::String::FromUTF8(c.typed)))) << c.typed;
}

class PlayerNameEntry : public ::testing::Test
{
protected:
    PlayerNameEntry()
    {
        PointerPicker::FocusList = nullptr;
        MakeInterfaceCamera();
    }
    ~PlayerNameEntry() override { PointerPicker::FocusClaimed = false; }

    PlayerNameEntryScreen* Show(bool pending)
    {
        GameDataStore::Instance()->SetBool(PlayerNameEntryScreen::PendingKey(), pending);
        GameObject* object = pravix::NewObject<GameObject>(Str("Name Entry"));
        object->SetActive(false);
        screen = object->AddComponent<PlayerNameEntryScreen>();
        screen->nameInput = pravix::NewObject<GameObject>(Str("Input"))->AddComponent<UIInput>();
        screen->nameInput->SetValue(Str("Typed before"));
        object->SetActive(true);
        world.Step();
        return screen;
    }

    void TapReturn()
    {
        GameTestWorld::HoldKey(13, true);
        world.Step();
        GameTestWorld::HoldKey(13, false);
        world.Step();
    }

    GameTestWorld world;
    pravix::Ref<PlayerNameEntryScreen> screen;
};

TEST_F(PlayerNameEntry, ShowsOnlyWhileANameIsPending)
{
    Show(false);
    EXPECT_FALSE(screen->GetGameObject()->GetActiveSelf());
    Show(true);
    EXPECT_TRUE(screen->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(screen.Get(), PointerPicker::GetFocus());
    EXPECT_EQ(Utf8(PlayerProfile::GetOwnName()), Utf8(screen->nameInput->GetValue()))
        << "the field offers the default name";
}

TEST_F(PlayerNameEntry, WhatIsTypedIsFilteredAtOnceAndReturnStoresIt)
{
    Show(true);
    screen->nameInput->SetValue(Str("Mi\tra"));
    world.Step();
    EXPECT_EQ("Mira", Utf8(screen->nameInput->GetValue()));
    EXPECT_TRUE(PointerPicker::FocusClaimed);
    TapReturn();
    EXPECT_TRUE(screen->submitted);
    EXPECT_EQ("Mira", Utf8(PlayerProfile::GetOwnName()));
}

TEST_F(PlayerNameEntry, ANameOfNothingKeptIsRefusedOnceHoweverOftenReturnIsPressed)
{
    Show(true);
    PlayerProfile::SetOwnName(Str("Before"));
    screen->nameInput->SetValue(Str("\t\n"));
    TapReturn();
    TapReturn();
    // The refusal is the dialog, shown once.
    auto* dialogs = TessalyEngine::Object::FindAllOfType<PopupDialog>();
    ASSERT_EQ(1, dialogs->Length());
    EXPECT_EQ("Before", Utf8(PlayerProfile::GetOwnName()));
    (*dialogs)[0]->Choose(0);
    world.Step();
    screen->ClearSubmitted();
    screen->nameInput->SetValue(Str("Tam"));
    TapReturn();
    EXPECT_EQ("Tam", Utf8(PlayerProfile::GetOwnName()));
}

TEST_F(PlayerNameEntry, WithoutTheFocusNothingReacts)
{
    Show(true);
    GameObject* front = pravix::NewObject<GameObject>(Str("Front"));
    PointerPicker::PushFocus(front);
    PointerPicker::FocusClaimed = false;
    PlayerProfile::SetOwnName(Str("Before"));
    screen->nameInput->SetValue(Str("Mira"));
    TapReturn();
    EXPECT_FALSE(screen->submitted);
    EXPECT_FALSE(PointerPicker::FocusClaimed);
    EXPECT_EQ("Before", Utf8(PlayerProfile::GetOwnName()));
}
} // namespace
} // namespace Game
