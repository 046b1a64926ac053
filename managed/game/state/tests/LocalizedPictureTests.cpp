#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GUITexture.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Texture2D.h"
#include "managed/game/state/LanguagePopup.h"
#include "managed/game/state/LocalizedTexture.h"
#include "managed/game/state/tests/LanguageTestWorld.h"
#include "managed/game/uitoolkit/text/Localization.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// The fixture has a French copy of the picture "Flag" and none in English.
class LocalizedPicture : public LanguageTest
{
protected:
    LocalizedPicture() { StartLanguages(kEnglishDevice); }

    static TessalyEngine::Texture2D* Picture(const char* name)
    {
        auto* picture = pravix::NewObject<TessalyEngine::Texture2D>(2, 2);
        picture->SetName(Str(name));
        return picture;
    }
};

TEST_F(LocalizedPicture, AGuiTextureTakesTheLanguagesCopyOfItsPictureWhenThereIsOne)
{
    auto* gui = pravix::NewObject<GameObject>(Str("Sign"))->AddComponent<TessalyEngine::GUITexture>();
    TessalyEngine::Texture2D* flag = Picture("Flag");
    gui->SetTexture(flag);
    LocalizedTexture::Apply(gui);
    EXPECT_EQ(gui->GetTexture(), flag) << "English has no copy";

    ASSERT_TRUE(LanguageManager::SetLanguage(LanguageId::French));
    LocalizedTexture::Apply(gui);
    TessalyEngine::Texture* copy = gui->GetTexture();
    EXPECT_NE(copy, flag);
    EXPECT_EQ(copy, TessalyEngine::Resources::Load(Str("Localized/fr/Flag")));
    LocalizedTexture::Apply(gui);
    EXPECT_EQ(gui->GetTexture(), copy) << "the copy keeps the name, so a later swap finds it again";

    // A picture whose name finds a text, not a picture.
    gui->SetTexture(Picture("Banner"));
    EXPECT_THROW(LocalizedTexture::Apply(gui), pravix::InvalidCastException*);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(LocalizedPicture, TargetsWithoutAPictureAreLeftAloneAndOtherKindsAreNamedInTheError)
{
    ExpectLoggedLine("LocalizedTexture cannot localise a target of type BoxCollider");
    ExpectLoggedLine("LocalizedTexture has no target");
    auto* shader = pravix::Cast<TessalyEngine::Shader>(TessalyEngine::Resources::Load(Str("Shaders/UnlitColor")));
    auto* material = pravix::NewObject<TessalyEngine::Material>(shader);
    // Making the material may log about the engine's built-in shaders; the picture's part is what counts.
    log.Clear();
    LocalizedTexture::Apply(material);
    auto* empty = pravix::NewObject<GameObject>(Str("Blank"))->AddComponent<TessalyEngine::GUITexture>();
    LocalizedTexture::Apply(empty);
    EXPECT_EQ(log.Entries().size(), 0u);

    auto* box = pravix::NewObject<GameObject>(Str("Box"))->AddComponent<TessalyEngine::BoxCollider>();
    LocalizedTexture::Apply(box);
    EXPECT_EQ(log.Count("LocalizedTexture cannot localise a target of type BoxCollider"), 1);
    LocalizedTexture::Apply(nullptr);
    EXPECT_EQ(log.Count("LocalizedTexture has no target"), 1);
}

class LanguageChoice : public LanguageTest
{
protected:
    LanguageChoice()
    {
        Localization::isLoaded = true;
        Localization::languageNames = Localization::TextArray::New(3);
        const char* names[] = {"English", "French", "German"};
        for (int32_t i = 0; i < 3; i++)
            Localization::languageNames->Data()[i] = Str(names[i]);
        Localization::currentLanguage = Str("French");
    }
    ~LanguageChoice() override
    {
        Localization::isLoaded = false;
        Localization::languageNames = nullptr;
        Localization::currentLanguage = nullptr;
        Localization::onChange = nullptr;
    }
};

TEST_F(LanguageChoice, ThePopupListsTheKnownLanguagesAndPickingTheCurrentOneChangesNothing)
{
    int32_t changes = 0;
    Localization::onChange = Localization::ChangeCallback::Create([&] { changes++; });
    auto* holder = pravix::NewObject<GameObject>(Str("Languages"));
    holder->SetActive(false);
    UIPopupList* popup = holder->AddComponent<UIPopupList>();
    popup->items->Add(Str("stale"));
    holder->AddComponent<LanguagePopup>();
    holder->SetActive(true);
    world.Step();

    std::vector<std::string> items;
    for (int32_t i = 0; i < popup->items->Count(); i++)
        items.push_back((*popup->items)[i]->ToUTF8());
    EXPECT_EQ(items, (std::vector<std::string>{"English", "French", "German"}));
    EXPECT_EQ(popup->GetValue()->ToUTF8(), "French");

    UIPopupList::current = popup;
    LanguagePopup::OnSelectionChange();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Localization::currentLanguage->ToUTF8(), "French");
    popup->SetValue(Str("German"));
    EXPECT_EQ(Localization::currentLanguage->ToUTF8(), "German") << "the popup's change callback sets it";
    UIPopupList::current = nullptr;
}
} // namespace
} // namespace Game
