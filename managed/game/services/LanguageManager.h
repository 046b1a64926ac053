#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Object.h"
#include "managed/game/services/LanguageId.h"
#include "managed/game/services/TextTableSettings.h"
#include "managed/game/services/XmlNode.h"

namespace Game
{
// The game's localisation: which languages have text tables among the resources, the tables of the current
// language, lookups that fall back to English, and a cache of every language loaded so that switching
// back reads nothing. A table is the XML text resource TextTablePrefix + language + TableSeparator + table;
// its first TableElement holds EntryElement children whose KeyAttribute names each text. Main thread.
class LanguageManager
{
public:
    using TextTable = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::String>>;
    using TableMap = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<TextTable>>;

    LanguageManager() = delete;

    static constexpr pravix::TextConstant<"Languages/"> TextTablePrefix{};
    static constexpr pravix::TextConstant<"_"> TableSeparator{};
    static constexpr pravix::TextConstant<"Assets/Resources/Languages/TextTables.asset"> SettingsAssetPath{};
    static constexpr pravix::TextConstant<"Localized/"> LocalizedResourcePrefix{};
    static constexpr pravix::TextConstant<"textTableLanguage"> SavedLanguageKey{};
    static constexpr pravix::TextConstant<"texts"> TableElement{};
    static constexpr pravix::TextConstant<"text"> EntryElement{};
    static constexpr pravix::TextConstant<"key"> KeyAttribute{};
    // What a lookup of a missing key gives before the key; it begins with the missing-text tag that
    // readers of numbered texts stop at.
    static constexpr pravix::TextConstant<"#missing# "> MissingTextPrefix{};
    static constexpr pravix::TextConstant<"#missing#"> MissingTextTag{};

    // The key's text in the named table of the current language, else English's when English is cached,
    // else MissingTextPrefix + key. A table that is not loaded logs an error and gives "".
    static pravix::String* Get(pravix::String* key, pravix::String* table);
    // The key's text in the named table of the current language; null while no tables are read, or when the
    // table or the key is missing. It reads and logs nothing, so code that may run before the game's tables
    // (or without them) can offer a text of its own in their place.
    static pravix::String* FindText(pravix::String* key, pravix::String* table);
    // Get in the first of the settings' tables.
    static pravix::String* GetDefault(pravix::String* key);
    static LanguageId GetLanguage();
    // Makes an available language current, reading its tables unless they are cached; false, with an
    // error, for a language that is not available or whose tables do not load (the current one stays).
    static bool SetLanguage(LanguageId id);
    static bool SetLanguageByName(pravix::String* name);
    static pravix::Array<pravix::Ref<pravix::String>>* GetAvailableLanguages();
    static bool HasTable(pravix::String* language, pravix::String* table);
    // The current language's resource text of the table; a missing resource raises NullReferenceException.
    static pravix::String* ReadTableText(pravix::String* table);
    static TessalyEngine::Object* LoadLocalizedResource(pravix::String* name);
    // The language a system-language value maps to; None for the Chinese variants and anything unknown.
    static LanguageId FromSystemLanguage(int32_t systemLanguage);
    // Sends the message to every root object, with the argument when exactly one is given.
    static void Broadcast(pravix::String* message, pravix::Array<pravix::Ref<pravix::Object>>* arguments);

    // Fills the table from a parsed document by the table format; null when it holds, else why not (the
    // entries before the fault are in the table).
    static pravix::String* FillTable(XmlNode* document, TextTable* table);

    // The start-up, run on the first use of the class: reads the settings, finds the available languages
    // and picks the start language from the saved choice, the system language or the settings' default.
    // Runs again on demand from the start, as a new run of the engine does.
    static void Initialize();
    static void Initialize(int32_t systemLanguage);

private:
    static void EnsureInitialized();
    static void FindAvailableLanguages();
    static bool LoadLanguage(LanguageId id);
    static pravix::String* TablePath(pravix::String* language, pravix::String* table);
    static bool IsAvailable(LanguageId id);

    static inline bool s_Initialized = false;
    static inline pravix::Ref<TextTableSettings> s_Settings;
    static inline pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> s_AvailableLanguages;
    static inline LanguageId s_CurrentLanguage = LanguageId::English;
    static inline pravix::Ref<TableMap> s_CurrentTables;
    static inline pravix::Ref<pravix::Dictionary<int32_t, pravix::Ref<TableMap>>> s_LanguageCache;
};
} // namespace Game
