#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/Pravix/Box.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tests/UICameraHarness.h"
#include "managed/game/uitoolkit/text/Localization.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"

namespace Game
{
namespace
{
pravix::Array<uint8_t>* Bytes(const std::string& text)
{
    auto* bytes = pravix::Array<uint8_t>::New(static_cast<int32_t>(text.size()));
    if (!text.empty())
        std::memcpy(bytes->Data(), text.data(), text.size());
    return bytes;
}

std::string Utf8(pravix::String* text)
{
    return text == nullptr ? "<null>" : text->ToUTF8();
}

// The text table back at its start for each test, over preferences kept in memory, with the main table
// handed over by the loader.
class LocalizationTest : public UiToolkitTest
{
protected:
    LocalizationTest()
    {
        world.SetSystemTexts("", "");
        Reset();
        Localization::loader = Localization::LoadCallback::Create(
            [this](pravix::String* name) -> pravix::Array<uint8_t>*
            { return Utf8(name) == Localization::kMainTable && !mainTable.empty() ? Bytes(mainTable) : nullptr; });
        EventLog::Lines().clear();
    }
    ~LocalizationTest() override
    {
        Reset();
        UICamera::SetCurrentScheme(UICamera::kMouseScheme);
    }
    static void Reset()
    {
        Localization::loader = nullptr;
        Localization::onChange = nullptr;
        Localization::isLoaded = false;
        Localization::languageNames = nullptr;
        Localization::singleTable = nullptr;
        Localization::translations = nullptr;
        Localization::overrides = nullptr;
        Localization::currentColumn = -1;
        Localization::currentLanguage = nullptr;
        Localization::isNotifying = false;
    }
    static std::string Get(const char* key) { return Utf8(Localization::Get(pravix::Str(key))); }

    std::string mainTable;
};

TEST_F(LocalizationTest, TheFirstColumnLeadsUntilTheLanguageChanges)
{
    mainTable = "KEY,English,Deutsch\nHello,Hello,Hallo\nBye,Bye\nEmpty,Empty,\n";
    TessalyEngine::GameObject* root = Make("root");
    root->AddComponent<KiteRoot>();
    Make("label", root)->AddComponent<EventLog>();
    EXPECT_EQ(Get("Hello"), "Hello");
    EXPECT_EQ(Utf8(Localization::GetLanguage()), "English");
    Localization::SetLanguage(pravix::Str("Deutsch"));
    EXPECT_EQ(Get("Hello"), "Hallo");
    EXPECT_EQ(Utf8(TessalyEngine::PlayerPrefs::GetString(pravix::Str(Localization::kLanguageKey))), "Deutsch");
    EXPECT_EQ(EventLog::Lines(), std::vector<std::string>{"label OnLanguageChanged"});
    EXPECT_EQ(Get("Bye"), "Bye") << "no Deutsch cell";
    EXPECT_EQ(Get("Empty"), "Empty") << "an empty Deutsch cell";
    EXPECT_EQ(Get("Missing"), "Missing");
    Localization::SetOverride(pravix::Str("Missing"), pravix::Str("Found"));
    Localization::SetOverride(pravix::Str("Hello"), pravix::Str("Servus"));
    EXPECT_EQ(Get("Missing"), "Found");
    EXPECT_EQ(Get("Hello"), "Servus");
    Localization::SetOverride(pravix::Str("Hello"), pravix::Str(""));
    EXPECT_EQ(Get("Hello"), "Hallo");
}

TEST_F(LocalizationTest, QuotedCellsAndRepeatedKeys)
{
    LogCapture log;
    ASSERT_TRUE(Localization::LoadTable(Bytes("KEY,English\n"
                                              "Said,\"He said \"\"no\"\", twice\"\n"
                                              "Lines,\"first\nsecond\"\n"
                                              "Twice,one\n"
                                              "Twice,two\n")));
    EXPECT_EQ(Get("Said"), "He said \"no\", twice");
    EXPECT_EQ(Get("Lines"), "first\nsecond");
    EXPECT_EQ(Get("Twice"), "two");
    EXPECT_EQ(log.Count("Duplicate key"), 1);
    EXPECT_EQ(log.Count("Twice"), 1);
    EXPECT_FALSE(Localization::LoadTable(Bytes("KEY\nA,a\n"))) << "a header needs a language";
    EXPECT_EQ(Get("Said"), "He said \"no\", twice") << "a refused table changes nothing";
}

TEST_F(LocalizationTest, TheControllerSchemeTriesTheSuffixedKeyFirst)
{
    mainTable = "KEY,English\nPress,Click\nPress Controller,Press A\n";
    UICamera::SetCurrentScheme(UICamera::kControllerScheme);
    EXPECT_EQ(Get("Press"), "Press A");
    UICamera::SetCurrentScheme(UICamera::kMouseScheme);
    EXPECT_EQ(Get("Press"), "Click");
}

TEST_F(LocalizationTest, MergedAndAddedLanguagesStartFromTheFirstColumn)
{
    mainTable = "KEY,English\nHello,Hello\nBye,Bye\n";
    EXPECT_EQ(Get("Hello"), "Hello");
    ASSERT_TRUE(Localization::LoadTable(Bytes("KEY,Deutsch\nHello,Hallo\n"), true));
    Localization::SetLanguage(pravix::Str("Deutsch"));
    EXPECT_EQ(Get("Hello"), "Hallo");
    EXPECT_EQ(Get("Bye"), "Bye");
    Localization::SetTranslation(pravix::Str("Suomi"), pravix::Str("Yes"), pravix::Str("Kylla"));
    EXPECT_EQ(Localization::languageNames->Length(), 3);
    pravix::Ref<Localization::TextArray> texts;
    ASSERT_TRUE(Localization::translations->TryGetValue(pravix::Str("Yes"), texts));
    EXPECT_EQ(Utf8(texts->Data()[0].Get()), "Kylla");
    EXPECT_EQ(texts->Data()[1].Get(), nullptr);
    EXPECT_EQ(Utf8(texts->Data()[2].Get()), "Kylla");
}

TEST_F(LocalizationTest, AReplacingTableWithoutTheCurrentLanguageShowsItsFirstColumn)
{
    mainTable = "KEY,English,Deutsch\nHello,Hello,Hallo\n";
    Localization::SetLanguage(pravix::Str("Deutsch"));
    EXPECT_EQ(Get("Hello"), "Hallo");
    Localization::isLoaded = false;
    ASSERT_TRUE(Localization::LoadTable(Bytes("KEY,Deutsch,English\nHello,Hallo,Hello\n")));
    EXPECT_EQ(Get("Hello"), "Hallo");
    Localization::isLoaded = false;
    ASSERT_TRUE(Localization::LoadTable(Bytes("KEY,Suomi,English\nHello,Hei,Hello\n")));
    LogCapture log;
    EXPECT_EQ(Get("Hello"), "Hei") << "the old column would show English";
    EXPECT_EQ(log.Count("Deutsch"), 1) << "the missing language is named";
}

TEST_F(LocalizationTest, ABadPlaceholderInATableTextIsLoggedAndShownUnformatted)
{
    mainTable = "KEY,English\nScore,Score: {0}\nBroken,Score: {x}\n";
    auto* values = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    values->Data()[0] = pravix::BoxValue(7);
    EXPECT_EQ(Utf8(Localization::GetFormatted(pravix::Str("Score"), values)), "Score: 7");
    ExpectLoggedLine("Cannot format the text of Broken: Input string was not in a correct format.");
    LogCapture log;
    EXPECT_EQ(Utf8(Localization::GetFormatted(pravix::Str("Broken"), values)), "Score: {x}");
    EXPECT_EQ(log.Count("Broken"), 1);
}

TEST_F(LocalizationTest, ASingleLanguageTableStandsInForTheMainOne)
{
    Localization::SetLanguageBytes(pravix::Str("Deutsch"), Bytes("// a comment\nHello = Hallo\nLines = a\\nb\n"));
    EXPECT_EQ(Get("Hello"), "Hallo");
    EXPECT_EQ(Get("Lines"), "a\nb");
    EXPECT_TRUE(Localization::HasKey(pravix::Str("Hello")));
    EXPECT_FALSE(Localization::HasKey(pravix::Str("comment")));
    EXPECT_EQ(Utf8(Localization::GetLanguage()), "Deutsch");
}
} // namespace
} // namespace Game
