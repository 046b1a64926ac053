#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/TextAsset.h"
#include "managed/game/services/XmlReader.h"
#include "managed/game/state/tests/LanguageTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;

std::string Text(const char* key, const char* table = "General")
{
    return LanguageManager::Get(Str(key), Str(table))->ToUTF8();
}

using LanguageManagerTest = LanguageTest;

// English is current before anything is read; starting in it still reads its tables, and making it current
// again reads nothing more.
TEST_F(LanguageManagerTest, AnEnglishStartReadsEnglishsTables)
{
    StartLanguages(kEnglishDevice);
    EXPECT_EQ(LanguageId::English, LanguageManager::GetLanguage());
    EXPECT_EQ("Hello", Text("greeting"));
    EXPECT_FALSE(log.Contains("is not loaded"));

    TessalyEngine::PlayerPrefs::DeleteKey(LanguageManager::SavedLanguageKey());
    EXPECT_TRUE(LanguageManager::SetLanguage(LanguageId::English)) << "the current language, available";
    EXPECT_EQ("en", TessalyEngine::PlayerPrefs::GetString(LanguageManager::SavedLanguageKey())->ToUTF8());
    EXPECT_EQ("Hello", Text("greeting"));
}

// The quiet lookup answers from the tables read, and null for a table or a key they lack, logging nothing.
TEST_F(LanguageManagerTest, AQuietLookupAnswersFromTheReadTablesOrNull)
{
    StartLanguages(kEnglishDevice);
    log.Clear();
    auto text = [](const char* key, const char* table)
    {
        pravix::String* found = LanguageManager::FindText(Str(key), Str(table));
        return found == nullptr ? std::string("<null>") : found->ToUTF8();
    };
    EXPECT_EQ("Hello", text("greeting", "General"));
    EXPECT_EQ("<null>", text("absent", "General"));
    EXPECT_EQ("<null>", text("greeting", "Maps"));
    ASSERT_TRUE(LanguageManager::SetLanguage(LanguageId::French));
    EXPECT_EQ("Bonjour", text("greeting", "General"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LanguageManagerTest, LookupsFallBackToCachedEnglishThenToTheMarker)
{
    ExpectLoggedLine("LanguageManager: the text table Maps is not loaded");
    TessalyEngine::PlayerPrefs::SetString(LanguageManager::SavedLanguageKey(), Str("fr"));
    StartLanguages(kEnglishDevice);
    ASSERT_EQ(LanguageId::French, LanguageManager::GetLanguage());
    EXPECT_EQ("Bonjour", Text("greeting"));
    EXPECT_EQ("#missing# onlyEnglish", Text("onlyEnglish")) << "English is not cached yet";

    ASSERT_TRUE(LanguageManager::SetLanguageByName(Str("en")));
    EXPECT_EQ("#missing# absent", Text("absent"));
    ASSERT_TRUE(LanguageManager::SetLanguage(LanguageId::French));
    EXPECT_EQ("Only in English", Text("onlyEnglish"));
    EXPECT_EQ("Epee", Text("sword", "Items"));
    EXPECT_EQ("#missing# absent", Text("absent"));
    EXPECT_EQ("", Text("greeting", "Maps")) << "a table no language has";
    EXPECT_TRUE(log.Contains("the text table Maps is not loaded"));
}

TEST_F(LanguageManagerTest, TableValuesAreTrimmedDecodedAndTheLaterOfTwoWins)
{
    StartLanguages(kEnglishDevice);
    ASSERT_TRUE(LanguageManager::SetLanguage(LanguageId::French));
    ASSERT_TRUE(LanguageManager::SetLanguage(LanguageId::English));
    EXPECT_EQ("second", Text("twice"));
    EXPECT_EQ("", Text("blank"));
    EXPECT_EQ("<b>bold</b>", Text("markup"));
    EXPECT_EQ("#missing# sword", LanguageManager::GetDefault(Str("sword"))->ToUTF8()) << "the first table only";
    EXPECT_EQ("Hello", LanguageManager::GetDefault(Str("greeting"))->ToUTF8());
}

TEST_F(LanguageManagerTest, LanguagesAreAvailableByTheirFirstTableInValueOrder)
{
    ExpectLoggedLine("LanguageManager: the language stays en; there are no text tables of sv");
    StartLanguages(kEnglishDevice);
    std::vector<std::string> names;
    auto* available = LanguageManager::GetAvailableLanguages();
    for (int32_t i = 0; i < available->Length(); i++)
        names.push_back(available->Data()[i]->ToUTF8());
    EXPECT_EQ((std::vector<std::string>{"eu", "ptbr", "de", "en", "es", "fr", "it", "ja", "ko", "nl", "pt"}), names);
    EXPECT_TRUE(LanguageManager::HasTable(Str("sv"), Str("Items")));
    EXPECT_FALSE(LanguageManager::SetLanguage(LanguageId::Swedish));
    EXPECT_TRUE(log.Contains("the language stays en; there are no text tables of sv"));
}

TEST_F(LanguageManagerTest, ALanguageThatFailsToLoadStaysUnloadedAndIsTriedAgain)
{
    ExpectLoggedLine(
        "LanguageManager: the text table Languages/nl_Items does not load: there is no such text resource");
    ExpectLoggedLine("LanguageManager: the text table Languages/it_Items does not load: it has no texts element");
    ExpectLoggedLine(
        "LanguageManager: the text table Languages/ko_General does not load: its text number 2 has no key attribute");
    struct Case
    {
        LanguageId id;
        const char* logged;
    };
    const Case cases[] = {
        {LanguageId::Dutch, "the text table Languages/nl_Items does not load: there is no such text resource"},
        {LanguageId::Italian, "the text table Languages/it_Items does not load: it has no texts element"},
        {LanguageId::Korean, "Languages/ko_General does not load: its text number 2 has no key attribute"},
    };
    StartLanguages(kEnglishDevice);
    ASSERT_TRUE(LanguageManager::SetLanguage(LanguageId::French));
    for (const Case& c : cases)
    {
        log.Clear();
        EXPECT_FALSE(LanguageManager::SetLanguage(c.id)) << c.logged;
        EXPECT_EQ(1, log.Count(c.logged));
        EXPECT_EQ(LanguageId::French, LanguageManager::GetLanguage());
        EXPECT_EQ("Bonjour", Text("greeting")) << "the current tables stay whole";
        EXPECT_EQ("fr", TessalyEngine::PlayerPrefs::GetString(LanguageManager::SavedLanguageKey())->ToUTF8());
        EXPECT_FALSE(LanguageManager::SetLanguage(c.id));
        EXPECT_EQ(2, log.Count(c.logged)) << "read again, not taken from a cache";
    }
}

TEST_F(LanguageManagerTest, TheStartLanguageComesFromTheSavedChoiceTheDeviceOrItsCulture)
{
    TessalyEngine::PlayerPrefs::SetString(LanguageManager::SavedLanguageKey(), Str("ja"));
    StartLanguages(kEnglishDevice);
    EXPECT_EQ(LanguageId::Japanese, LanguageManager::GetLanguage());

    TessalyEngine::PlayerPrefs::DeleteKey(LanguageManager::SavedLanguageKey());
    StartLanguages(14);
    EXPECT_EQ(LanguageId::French, LanguageManager::GetLanguage());
    StartLanguages(9);
    EXPECT_EQ(LanguageId::French, LanguageManager::GetLanguage())
        << "Dutch is not loadable: the saved French stays the start";

    TessalyEngine::PlayerPrefs::DeleteKey(LanguageManager::SavedLanguageKey());
    pravix::CultureInfo::SetCurrentCulture(pravix::CultureInfo::FromLocaleName("pt_BR.UTF-8"));
    StartLanguages(40);
    pravix::CultureInfo::SetCurrentCulture(nullptr);
    EXPECT_EQ(LanguageId::Portuguese, LanguageManager::GetLanguage()) << "simplified Chinese falls to the culture";
}

TEST_F(LanguageManagerTest, NamesParseLowerCasedAndUnknownOnesGiveEnglish)
{
    ExpectLoggedLine("TextTableSettings: no language is named \"klingon\"; English is used");
    EXPECT_EQ(LanguageId::French, TextTableSettings::ParseLanguage(Str("FR")));
    EXPECT_EQ(LanguageId::BrazilianPortuguese, TextTableSettings::ParseLanguage(Str("PtBr")));
    EXPECT_EQ(LanguageId::English, TextTableSettings::ParseLanguage(Str("Klingon")));
    EXPECT_TRUE(log.Contains("no language is named \"klingon\""));
}

TEST_F(LanguageManagerTest, SystemLanguagesMapByTheirTable)
{
    const std::pair<int32_t, LanguageId> cases[] = {
        {0, LanguageId::Afrikaans},   {6, LanguageId::Chinese},     {9, LanguageId::Dutch},
        {10, LanguageId::English},    {28, LanguageId::Portuguese}, {31, LanguageId::Serbian},
        {39, LanguageId::Vietnamese}, {40, LanguageId::None},       {41, LanguageId::None},
        {42, LanguageId::None},       {43, LanguageId::None},       {-1, LanguageId::None},
    };
    for (const auto& [system, id] : cases)
        EXPECT_EQ(id, LanguageManager::FromSystemLanguage(system)) << system;
}

TEST_F(LanguageManagerTest, TheTableRuleReadsTheFirstTableElementOnly)
{
    auto* table = pravix::NewObject<LanguageManager::TextTable>();
    auto* document = pravix::NewObject<XmlReader>()->Parse(
        Str("<other><text key=\"x\">no</text></other><texts><text key=\"a\"> A </text><note/></texts>"
            "<texts><text key=\"b\">B</text></texts>"));
    EXPECT_EQ(nullptr, LanguageManager::FillTable(document, table));
    EXPECT_EQ(1, table->Count());
    EXPECT_EQ("A", table->Get(Str("a"))->ToUTF8());

    auto* empty = pravix::NewObject<XmlReader>()->Parse(Str("<texts><note/></texts>"));
    EXPECT_EQ("its texts element has no text elements", LanguageManager::FillTable(empty, table)->ToUTF8());
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(LanguageManagerTest, LocalisedResourcesComeFromTheCurrentLanguagesFolder)
{
    StartLanguages(kEnglishDevice);
    const auto banner = []
    {
        auto* asset =
            pravix::As<TessalyEngine::TextAsset>(LanguageManager::LoadLocalizedResource(pravix::Str("Banner")));
        return asset != nullptr ? asset->GetText()->Trim()->ToUTF8() : std::string("none");
    };
    EXPECT_EQ("english banner", banner());
    ASSERT_TRUE(LanguageManager::SetLanguage(LanguageId::French));
    EXPECT_EQ("bannière", banner());
    EXPECT_EQ(nullptr, LanguageManager::LoadLocalizedResource(pravix::Str("Missing")));
}
} // namespace
} // namespace Game
