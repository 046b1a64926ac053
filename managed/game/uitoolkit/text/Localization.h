#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/TextAsset.h"
#include "managed/game/uitoolkit/text/TextByteReader.h"

namespace Game
{
// The toolkit's text table: a key's text in the current language, from one comma-separated table of a
// column per language (loaded on first use) or a single-language key = value table, overrides winning.
// The language is kept in the player preferences; changing it broadcasts OnLanguageChanged to every UI
// root. Main thread only.
class Localization
{
public:
    Localization() = delete;

    using LoadCallback = pravix::Delegate<pravix::Array<uint8_t>*(pravix::String*)>;
    using ChangeCallback = pravix::Delegate<void()>;
    using TextMap = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::String>>;
    using TextArray = pravix::Array<pravix::Ref<pravix::String>>;
    using TranslationMap = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<TextArray>>;

    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kDefaultLanguage = "English";
    static constexpr const char* kMainTable = "Localization";
    static constexpr const char* kChangedMessage = "OnLanguageChanged";
    static constexpr const char* kTouchSuffix = " Touch";
    static constexpr const char* kControllerSuffix = " Controller";

    // The key itself when no table has it; null for an empty key or when there is no table at all.
    static pravix::String* Get(pravix::String* key);
    // The text with its numbered placeholders filled; a text whose placeholders are bad is logged and
    // returned as it stands.
    static pravix::String* GetFormatted(pravix::String* key, pravix::Array<pravix::Ref<pravix::Object>>* values);
    static bool HasKey(pravix::String* key);
    [[deprecated("Use Localization.Get instead")]] static pravix::String* Lookup(pravix::String* key)
    {
        return Get(key);
    }
    [[deprecated("Localization is now always active. You no longer need to check this property.")]] static bool
    IsActive()
    {
        return true;
    }

    static TextArray* GetLanguageNames();
    static pravix::String* GetLanguage();
    static void SetLanguage(pravix::String* language);
    static TranslationMap* GetTranslations();
    static void SetTranslations(TranslationMap* map);

    // Replaces the loaded table, or merges into it when asked, when loaded or while a change callback runs.
    static bool LoadTable(pravix::Array<uint8_t>* bytes, bool merge = false);
    static bool LoadTable(TessalyEngine::TextAsset* asset, bool merge = false);
    static void LoadLanguageAsset(TessalyEngine::TextAsset* asset);
    static void SetLanguageBytes(pravix::String* language, pravix::Array<uint8_t>* bytes);
    static void SetLanguageTable(pravix::String* language, TextMap* table);
    static void SetText(pravix::String* key, pravix::String* text);
    static void SetTranslation(pravix::String* language, pravix::String* key, pravix::String* text);
    // An empty text removes the override.
    static void SetOverride(pravix::String* key, pravix::String* text);
    static void ClearOverrides();
    static bool HasLanguage(pravix::String* language);

    static inline pravix::Ref<LoadCallback> loader;
    static inline pravix::Ref<ChangeCallback> onChange;
    static inline bool isLoaded = false;
    static inline pravix::Ref<TextArray> languageNames;
    static inline pravix::Ref<TextMap> singleTable;
    static inline pravix::Ref<TranslationMap> translations;
    static inline pravix::Ref<TextMap> overrides;
    static inline int32_t currentColumn = -1;
    static inline pravix::Ref<pravix::String> currentLanguage;
    static inline bool isNotifying = false;

private:
    using ColumnMap = pravix::Dictionary<pravix::Ref<pravix::String>, int32_t>;

    static bool LoadTables(pravix::String* language);
    static bool ApplyLanguage(pravix::String* language);
    static bool SelectLanguage(pravix::String* language);
    static bool ReadTable(TextByteReader* reader, bool merge);
    static void AddRow(TextByteReader::Fields* row, TextArray* tableLanguages, ColumnMap* columns);
    static TextArray* RowTexts(TextByteReader::Fields* row, TextArray* tableLanguages, ColumnMap* columns,
                               TextArray* existing);
    // A new last column, every key's texts grown by a copy of their first; answers its index.
    static int32_t AddLanguageColumn(pravix::String* language);
    static pravix::Array<uint8_t>* TableBytes(pravix::String* name);
    static pravix::String* StoredLanguage(pravix::String* fallback);
    static int32_t ColumnOf(pravix::String* language);
    static void Notify();
    static void Broadcast();
    static TextMap* Single();
    static TranslationMap* Translations();
    static TextMap* Overrides();
};
} // namespace Game
