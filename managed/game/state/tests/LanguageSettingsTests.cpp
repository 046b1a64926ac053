#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Object.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/state/tests/LanguageTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::PlayerPrefs;

using LanguageSettingsTest = LanguageTest;

TEST_F(LanguageSettingsTest, TheFirstRunTakesTheDevicesLanguageOrEnglish)
{
    StartLanguages(kEnglishDevice);
    LanguageSettings::ApplySystemLanguage(28);
    EXPECT_EQ("ptbr", PlayerPrefs::GetString(LanguageSettings::SavedLanguageKey())->ToUTF8());
    EXPECT_EQ(LanguageId::BrazilianPortuguese, LanguageManager::GetLanguage());
    LanguageSettings::ApplySystemLanguage(23);
    EXPECT_EQ(LanguageId::English, LanguageSettings::GetSavedLanguage());
    EXPECT_EQ(LanguageId::English, LanguageManager::GetLanguage());

    PlayerPrefs::DeleteKey(LanguageSettings::SavedLanguageKey());
    LanguageSettings::Instance();
    world.Step();
    EXPECT_TRUE(PlayerPrefs::HasKey(LanguageSettings::SavedLanguageKey())) << "the start saved a choice";
}

TEST_F(LanguageSettingsTest, TheSavedChoiceReadsNamesAndNumbersAndRefusesOtherTexts)
{
    EXPECT_EQ(LanguageId::English, LanguageSettings::GetSavedLanguage()) << "nothing saved";
    PlayerPrefs::SetString(LanguageSettings::SavedLanguageKey(), Str("ja"));
    EXPECT_EQ(LanguageId::Japanese, LanguageSettings::GetSavedLanguage());
    PlayerPrefs::SetString(LanguageSettings::SavedLanguageKey(), Str("34"));
    EXPECT_EQ(LanguageId::French, LanguageSettings::GetSavedLanguage());
    PlayerPrefs::SetString(LanguageSettings::SavedLanguageKey(), Str("JA"));
    EXPECT_THROW(LanguageSettings::GetSavedLanguage(), pravix::FormatException*) << "names are case-sensitive";
}

TEST_F(LanguageSettingsTest, TextLookupsTakeFallbacksPlaceholdersAndPlurals)
{
    ExpectLoggedLine("LanguageManager: the text table Maps is not loaded");
    StartLanguages(kEnglishDevice);
    PlayerPrefs::SetString(LanguageSettings::SavedLanguageKey(), Str("fr"));
    LanguageSettings* settings = LanguageSettings::Instance();
    ASSERT_EQ(LanguageId::French, LanguageManager::GetLanguage());
    const auto text = [](pravix::String* result) { return result->ToUTF8(); };
    EXPECT_EQ("English only too", text(settings->GetTextOr(Str("onlyHere"), Str("General"), Str("fallback"))))
        << "English was pre-loaded";
    EXPECT_EQ("fallback", text(settings->GetTextOr(Str("nowhere"), Str("General"), Str("fallback"))));
    EXPECT_EQ("", text(settings->GetTextOr(Str("greeting"), Str("Maps"), Str("fallback"))))
        << "a table that is not loaded";

    PlayerPrefs::SetString(LanguageSettings::SavedLanguageKey(), Str("en"));
    LanguageManager::SetLanguage(LanguageId::English);
    EXPECT_EQ("1 apple", text(settings->GetPluralText(Str("apples"), Str("General"), Str("{n}"), 1)));
    EXPECT_EQ("2 apples", text(settings->GetPluralText(Str("apples"), Str("General"), Str("{n}"), 2)));
    EXPECT_EQ("0 apple", text(settings->GetPluralText(Str("apples"), Str("General"), Str("{n}"), 0)));
    EXPECT_EQ("no bar for 2", text(settings->GetPluralText(Str("whole"), Str("General"), Str("{n}"), 2)));
    EXPECT_EQ("1 apple|1 apples", text(settings->GetTextReplaced(Str("apples"), Str("General"), Str("{n}"), Str("1"))));
}

TEST_F(LanguageSettingsTest, TheFirstWakePreloadsAndALaterOneOnlyRestoresTheChoice)
{
    StartLanguages(kEnglishDevice);
    PlayerPrefs::SetString(LanguageSettings::SavedLanguageKey(), Str("ja"));
    LanguageSettings* first = LanguageSettings::Instance();
    EXPECT_EQ(first, LanguageSettings::Instance());
    EXPECT_EQ(LanguageId::Japanese, LanguageManager::GetLanguage());
    EXPECT_EQ(1, log.Count("the text tables are pre-loaded"));
    EXPECT_EQ(0, log.Count("does not load")) << "every pre-loaded language has its tables";

    world.LoadScene("Elsewhere");
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(first));
    LanguageManager::SetLanguage(LanguageId::French);
    log.Clear();
    LanguageSettings* second = LanguageSettings::Instance();
    EXPECT_NE(first, second);
    EXPECT_EQ(LanguageId::Japanese, LanguageManager::GetLanguage());
    EXPECT_EQ(0, log.Count("the text tables are pre-loaded"));
    EXPECT_EQ(0, log.Count("does not load")) << "every language came from the cache";
    EXPECT_TRUE(log.Contains("the saved language is ja"));
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
// Settings that list no reactions table answer its lookups with "" instead of the missing-text tag: the
// reading of the reaction lines stops there as well.
TEST_F(LanguageSettingsTest, TheWakeEndsWhenTheReactionsTableIsNotLoaded)
{
    ExpectLoggedLine("LanguageManager: the text table Reactions is not loaded");
    ListedTextTables withoutReactions{"General", "Items"};
    StartLanguages(kEnglishDevice);
    LanguageSettings* settings = LanguageSettings::Instance();
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(settings));
    EXPECT_EQ(1, log.Count("the text table Reactions is not loaded"));
    EXPECT_EQ(0, EventReactionTable::Lines()->Count());
    EXPECT_EQ(0, log.Count("names no event")) << "stopped before the reference language was asked";
}
} // namespace
} // namespace Game
