#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/NameEntryScreen.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

// Names 1 to 7 stored as "Name1" … "Name7"; the fixture's default of name 3 is "Hero", the others have none.
class NameEntry : public ServicesTest
{
protected:
    NameEntry()
    {
        LanguageSettings::Instance();
        for (int32_t n = 1; n <= NameEntryScreen::kNameCount; n++)
            NameEntryScreen::StoreName(n, Str(("Name" + std::to_string(n)).c_str()));
        GameObject* holder = New("NameEntry");
        holder->SetActive(false);
        screen = holder->AddComponent<NameEntryScreen>();
        for (int32_t n = 1; n <= NameEntryScreen::kNameCount; n++)
        {
            screen->inputs->Add(New("Input", holder)->AddComponent<UIInput>());
            screen->markers->Add(New("Marker", holder)->AddComponent<KiteSprite>());
        }
        screen->applyObject = New("Apply", holder);
        screen->changedColour = Color(1.0f, 0.5f, 0.0f, 1.0f);
        holder->SetActive(true);
        world.Step();
    }

    UIInput* Input(int32_t n) { return (*screen->inputs)[n - 1]; }
    bool Marked(int32_t n) { return (*screen->markers)[n - 1]->GetColor().g == 0.5f; }
    static std::string Stored(int32_t n) { return NameEntryScreen::StoredName(n)->ToUTF8(); }

    pravix::Ref<NameEntryScreen> screen;
};

TEST_F(NameEntry, AFieldTypedBackToItsNameNoLongerDiffers)
{
    EXPECT_EQ("Name4", Input(4)->GetValue()->ToUTF8());
    EXPECT_FALSE(screen->applyObject->GetActiveSelf());
    Input(4)->SetValue(Str("Wren"));
    world.Step();
    EXPECT_TRUE(Marked(4));
    EXPECT_FALSE(Marked(3));
    EXPECT_TRUE(screen->applyObject->GetActiveSelf());
    Input(4)->SetValue(Str("Name4"));
    world.Step();
    EXPECT_FALSE(Marked(4));
    EXPECT_FALSE(screen->applyObject->GetActiveSelf());
}

TEST_F(NameEntry, DefaultsShowAsChangesUntilAppliedAndAnEmptyFieldStoresAnEmptyName)
{
    screen->ResetToDefaults();
    world.Step();
    EXPECT_EQ("Hero", Input(3)->GetValue()->ToUTF8());
    EXPECT_EQ("", Input(5)->GetValue()->ToUTF8());
    EXPECT_EQ("Name3", Stored(3)) << "nothing is stored before Apply";
    EXPECT_TRUE(Marked(3));
    EXPECT_TRUE(Marked(7));
    EXPECT_TRUE(screen->applyObject->GetActiveSelf());

    screen->Apply();
    world.Step();
    EXPECT_EQ("Hero", Stored(3));
    EXPECT_EQ("", Stored(5));
    EXPECT_FALSE(Marked(3));
    EXPECT_FALSE(screen->applyObject->GetActiveSelf());
}

} // namespace
} // namespace Game
