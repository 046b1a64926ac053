#include "managed/game/uitoolkit/text/Localization.h"

#include <utility>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Resources.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"

namespace Game
{
namespace
{
bool Same(pravix::String* a, pravix::String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return *a == *b;
}

pravix::String* Text(const char* text)
{
    return pravix::Str(text);
}

pravix::String* Cell(TextByteReader::Fields* row, int32_t index)
{
    return row->GetAt(index).Get();
}
} // namespace

Localization::TextMap* Localization::Single()
{
    if (singleTable == nullptr)
        singleTable = pravix::New<TextMap>();
    return singleTable.Get();
}

Localization::TranslationMap* Localization::Translations()
{
    if (translations == nullptr)
        translations = pravix::New<TranslationMap>();
    return translations.Get();
}

Localization::TextMap* Localization::Overrides()
{
    if (overrides == nullptr)
        overrides = pravix::New<TextMap>();
    return overrides.Get();
}

pravix::String* Localization::StoredLanguage(pravix::String* fallback)
{
    return TessalyEngine::PlayerPrefs::GetString(Text(kLanguageKey), fallback);
}

int32_t Localization::ColumnOf(pravix::String* language)
{
    for (int32_t i = 0; languageNames != nullptr && i < languageNames->Length(); i++)
    {
        if (Same(languageNames->Data()[i].Get(), language))
            return i;
    }
    return -1;
}

pravix::Array<uint8_t>* Localization::TableBytes(pravix::String* name)
{
    if (loader != nullptr)
        return loader->Invoke(name);
    auto* type = static_cast<pravix::RuntimeType*>(pravix::ClassOf<TessalyEngine::TextAsset>()->SystemType());
    auto* asset = static_cast<TessalyEngine::TextAsset*>(TessalyEngine::Resources::Load(name, type));
    return asset != nullptr ? asset->GetBytes() : nullptr;
}

void Localization::Broadcast()
{
    if (onChange != nullptr)
        onChange->Invoke();
    KiteRoot::Broadcast(Text(kChangedMessage));
}

void Localization::Notify()
{
    if (isNotifying || onChange == nullptr)
        return;
    // Taken out while it runs, so a table it loads merges and it never runs inside itself.
    isNotifying = true;
    pravix::Ref<ChangeCallback> callback = onChange;
    onChange = nullptr;
    callback->Invoke();
    onChange = callback;
    isNotifying = false;
}

pravix::String* Localization::Get(pravix::String* key)
{
    if (pravix::String::IsNullOrEmpty(key))
        return nullptr;
    if (!isLoaded)
        LoadTables(StoredLanguage(Text(kDefaultLanguage)));
    if (languageNames == nullptr || languageNames->Length() == 0)
    {
        TessalyEngine::Debug::WriteError(Text("No localization table is loaded"));
        return nullptr;
    }
    pravix::String* language = GetLanguage();
    if (currentColumn == -1)
    {
        currentColumn = ColumnOf(language);
        if (currentColumn == -1)
        {
            currentColumn = 0;
            currentLanguage = languageNames->Data()[0];
            TessalyEngine::Debug::WriteWarning(pravix::String::Concat(
                pravix::String::Concat(Text("Language not in the localization table: "), language),
                pravix::String::Concat(Text("; showing "), currentLanguage.Get())));
        }
    }
    pravix::Ref<TextArray> texts;
    pravix::Ref<pravix::String> found;
    const int32_t scheme = UICamera::GetCurrentScheme();
    if (scheme == UICamera::kControllerScheme || scheme == UICamera::kTouchScheme)
    {
        pravix::String* suffixed =
            pravix::String::Concat(key, Text(scheme == UICamera::kControllerScheme ? kControllerSuffix : kTouchSuffix));
        if (Overrides()->TryGetValue(suffixed, found))
            return found.Get();
        if (currentColumn != -1 && Translations()->TryGetValue(suffixed, texts) && currentColumn < texts->Length())
            return texts->Data()[currentColumn].Get();
        if (Single()->TryGetValue(suffixed, found))
            return found.Get();
    }
    if (Overrides()->TryGetValue(key, found))
        return found.Get();
    if (currentColumn != -1 && Translations()->TryGetValue(key, texts))
    {
        if (currentColumn < texts->Length() && !pravix::String::IsNullOrEmpty(texts->Data()[currentColumn].Get()))
            return texts->Data()[currentColumn].Get();
        return texts->Length() > 0 ? texts->Data()[0].Get() : key;
    }
    if (Single()->TryGetValue(key, found))
        return found.Get();
    return key;
}

pravix::String* Localization::GetFormatted(pravix::String* key, pravix::Array<pravix::Ref<pravix::Object>>* values)
{
    pravix::String* text = Get(key);
    if (text == nullptr)
        return nullptr;
    // Tables come from bundles: a bad placeholder in one must not take its caller down.
    try
    {
        return pravix::String::Format(text, values);
    }
    catch (pravix::FormatException* error)
    {
        TessalyEngine::Debug::WriteError(
            pravix::String::Concat(pravix::String::Concat(Text("Cannot format the text of "), key),
                                   pravix::String::Concat(Text(": "), error->GetMessage())));
        return text;
    }
}

bool Localization::HasKey(pravix::String* key)
{
    if (!isLoaded)
        SetLanguage(StoredLanguage(Text(kDefaultLanguage)));
    pravix::String* touch = pravix::String::Concat(key, Text(kTouchSuffix));
    return Translations()->ContainsKey(touch) || Single()->ContainsKey(touch) || Translations()->ContainsKey(key) ||
           Single()->ContainsKey(key);
}

Localization::TextArray* Localization::GetLanguageNames()
{
    if (!isLoaded)
        LoadTables(StoredLanguage(Text(kDefaultLanguage)));
    return languageNames.Get();
}

pravix::String* Localization::GetLanguage()
{
    if (pravix::String::IsNullOrEmpty(currentLanguage.Get()))
    {
        currentLanguage = StoredLanguage(Text(kDefaultLanguage));
        ApplyLanguage(currentLanguage.Get());
    }
    return currentLanguage.Get();
}

void Localization::SetLanguage(pravix::String* language)
{
    if (Same(language, currentLanguage.Get()))
        return;
    currentLanguage = language;
    ApplyLanguage(language);
}

Localization::TranslationMap* Localization::GetTranslations()
{
    if (!isLoaded)
        LoadTables(StoredLanguage(Text(kDefaultLanguage)));
    return Translations();
}

void Localization::SetTranslations(TranslationMap* map)
{
    translations = map;
    isLoaded = map != nullptr;
}

bool Localization::LoadTables(pravix::String* language)
{
    pravix::Array<uint8_t>* bytes = nullptr;
    if (!isLoaded)
    {
        bytes = TableBytes(Text(kMainTable));
        isLoaded = true;
    }
    if (bytes != nullptr && LoadTable(bytes, false))
        return true;
    if (pravix::String::IsNullOrEmpty(language))
        language = currentLanguage.Get();
    if (pravix::String::IsNullOrEmpty(language))
        return false;
    bytes = TableBytes(language);
    if (bytes == nullptr)
        return false;
    SetLanguageBytes(language, bytes);
    return true;
}

bool Localization::ApplyLanguage(pravix::String* language)
{
    if (!pravix::String::IsNullOrEmpty(language))
    {
        if (Translations()->Count() == 0 && !LoadTables(language))
            return false;
        if (SelectLanguage(language))
            return true;
    }
    if (Single()->Count() != 0)
        return true;
    Single()->Clear();
    Translations()->Clear();
    if (pravix::String::IsNullOrEmpty(language))
        TessalyEngine::PlayerPrefs::DeleteKey(Text(kLanguageKey));
    return false;
}

bool Localization::SelectLanguage(pravix::String* language)
{
    currentColumn = -1;
    if (Translations()->Count() == 0)
        return false;
    const int32_t column = ColumnOf(language);
    if (column < 0)
        return false;
    Single()->Clear();
    currentColumn = column;
    currentLanguage = language;
    TessalyEngine::PlayerPrefs::SetString(Text(kLanguageKey), language);
    Broadcast();
    return true;
}

bool Localization::LoadTable(pravix::Array<uint8_t>* bytes, bool merge)
{
    if (bytes == nullptr)
        return false;
    return ReadTable(pravix::NewObject<TextByteReader>(bytes), merge);
}

bool Localization::LoadTable(TessalyEngine::TextAsset* asset, bool merge)
{
    return asset != nullptr && LoadTable(asset->GetBytes(), merge);
}

void Localization::LoadLanguageAsset(TessalyEngine::TextAsset* asset)
{
    if (asset != nullptr)
        SetLanguageBytes(asset->GetName(), asset->GetBytes());
}

void Localization::SetLanguageBytes(pravix::String* language, pravix::Array<uint8_t>* bytes)
{
    SetLanguageTable(language, pravix::NewObject<TextByteReader>(bytes)->ReadDictionary());
}

void Localization::SetLanguageTable(pravix::String* language, TextMap* table)
{
    currentLanguage = language;
    TessalyEngine::PlayerPrefs::SetString(Text(kLanguageKey), language);
    singleTable = table;
    isLoaded = true;
    currentColumn = -1;
    languageNames = TextArray::New(1);
    languageNames->Data()[0] = language;
    Broadcast();
}

void Localization::SetText(pravix::String* key, pravix::String* text)
{
    Single()->Set(key, text);
}

void Localization::SetOverride(pravix::String* key, pravix::String* text)
{
    if (pravix::String::IsNullOrEmpty(text))
        Overrides()->Remove(key);
    else
        Overrides()->Set(key, text);
}

void Localization::ClearOverrides()
{
    Overrides()->Clear();
}

bool Localization::HasLanguage(pravix::String* language)
{
    return ColumnOf(language) >= 0;
}

int32_t Localization::AddLanguageColumn(pravix::String* language)
{
    const int32_t column = languageNames == nullptr ? 0 : languageNames->Length();
    TextArray* grown = TextArray::New(column + 1);
    for (int32_t i = 0; i < column; i++)
        grown->Data()[i] = languageNames->Data()[i];
    grown->Data()[column] = language;
    languageNames = grown;
    std::vector<std::pair<pravix::Ref<pravix::String>, pravix::Ref<TextArray>>> rows;
    Translations()->ForEach([&](const pravix::Ref<pravix::String>& key, const pravix::Ref<TextArray>& texts)
                            { rows.emplace_back(key, texts); });
    for (auto& [key, texts] : rows)
    {
        TextArray* longer = TextArray::New(column + 1);
        for (int32_t i = 0; i < column && i < texts->Length(); i++)
            longer->Data()[i] = texts->Data()[i];
        longer->Data()[column] = texts->Length() > 0 ? texts->Data()[0] : nullptr;
        Translations()->Set(key, longer);
    }
    return column;
}

void Localization::SetTranslation(pravix::String* language, pravix::String* key, pravix::String* text)
{
    if (GetLanguageNames() == nullptr || languageNames->Length() == 0)
    {
        languageNames = TextArray::New(1);
        languageNames->Data()[0] = language;
    }
    int32_t column = ColumnOf(language);
    if (column < 0)
        column = AddLanguageColumn(language);
    pravix::Ref<TextArray> texts;
    if (!Translations()->TryGetValue(key, texts))
    {
        texts = TextArray::New(languageNames->Length());
        texts->Data()[0] = text;
        Translations()->Set(key, texts);
    }
    texts->Data()[column] = text;
}

bool Localization::ReadTable(TextByteReader* reader, bool merge)
{
    TextByteReader::Fields* header = reader->ReadCsvRow();
    if (header == nullptr || header->count < 2)
        return false;
    pravix::Ref<TextArray> tableLanguages = TextArray::New(header->count - 1);
    for (int32_t i = 1; i < header->count; i++)
        tableLanguages->Data()[i - 1] = Cell(header, i);
    if (pravix::String::IsNullOrEmpty(currentLanguage.Get()))
        isLoaded = false;
    const bool merging = (isLoaded || merge || isNotifying) && languageNames != nullptr && languageNames->Length() > 0;
    if (!merging)
    {
        Translations()->Clear();
        languageNames = tableLanguages;
        if (!isLoaded)
        {
            currentLanguage = StoredLanguage(tableLanguages->Data()[0].Get());
            isLoaded = true;
        }
        // A table without the current language must not keep another table's column: the next lookup
        // finds the column again.
        currentColumn = ColumnOf(currentLanguage.Get());
    }
    else
    {
        for (int32_t i = 0; i < tableLanguages->Length(); i++)
        {
            if (ColumnOf(tableLanguages->Data()[i].Get()) < 0)
                AddLanguageColumn(tableLanguages->Data()[i].Get());
        }
    }
    auto columns = pravix::New<ColumnMap>();
    for (int32_t i = 0; i < languageNames->Length(); i++)
        columns->Set(languageNames->Data()[i], i);
    for (TextByteReader::Fields* row = reader->ReadCsvRow(); row != nullptr && row->count > 0;
         row = reader->ReadCsvRow())
    {
        if (!pravix::String::IsNullOrEmpty(Cell(row, 0)))
            AddRow(row, merging ? tableLanguages.Get() : nullptr, columns.Get());
    }
    Notify();
    return true;
}

void Localization::AddRow(TextByteReader::Fields* row, TextArray* tableLanguages, ColumnMap* columns)
{
    if (row->count < 2 || pravix::String::IsNullOrEmpty(Cell(row, 0)))
        return;
    pravix::String* key = Cell(row, 0);
    pravix::Ref<TextArray> existing;
    const bool known = Translations()->TryGetValue(key, existing);
    Translations()->Set(key, RowTexts(row, tableLanguages, columns, existing.Get()));
    if (known && tableLanguages == nullptr)
        TessalyEngine::Debug::WriteWarning(
            pravix::String::Concat(Text("Duplicate key in the localization table, the later row wins: "), key));
}

Localization::TextArray* Localization::RowTexts(TextByteReader::Fields* row, TextArray* tableLanguages,
                                                ColumnMap* columns, TextArray* existing)
{
    const int32_t languages = languageNames->Length();
    if (tableLanguages == nullptr)
    {
        TextArray* texts = TextArray::New(languages);
        for (int32_t i = 1; i < row->count && i < languages + 1; i++)
            texts->Data()[i - 1] = Cell(row, i);
        return texts;
    }
    TextArray* texts = existing != nullptr ? existing : TextArray::New(languages);
    for (int32_t j = 0; j < tableLanguages->Length() && j + 1 < row->count; j++)
    {
        int32_t column = -1;
        if (columns->TryGetValue(tableLanguages->Data()[j], column) && column < texts->Length())
            texts->Data()[column] = Cell(row, j + 1);
    }
    return texts;
}
} // namespace Game
