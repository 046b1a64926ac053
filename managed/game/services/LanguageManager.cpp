#include "managed/game/services/LanguageManager.h"
#include "managed/game/core/TextJoin.h"

#include <initializer_list>
#include <string_view>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Resources.h"
#include "managed/engine/TextAsset.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/TextEscapes.h"
#include "managed/game/services/XmlReader.h"

namespace Game
{
namespace languagemanagerdetail
{
using pravix::Literal;
using pravix::String;

// The settings asset's file name without its folders and extension.
String* SettingsResourceName()
{
    String* path = LanguageManager::SettingsAssetPath();
    const std::u16string_view units = path->View();
    const size_t slash = units.rfind(u'/');
    const size_t start = slash == std::u16string_view::npos ? 0 : slash + 1;
    const size_t dot = units.rfind(u'.');
    const size_t end = dot == std::u16string_view::npos || dot < start ? units.size() : dot;
    return String::FromUTF16(units.substr(start, end - start));
}

// By system-language value 0 to 42.
constexpr LanguageId kSystemLanguages[] = {
    LanguageId::Afrikaans,  LanguageId::Arabic,    LanguageId::Basque,   LanguageId::Belarusian, LanguageId::Bulgarian,
    LanguageId::Catalan,    LanguageId::Chinese,   LanguageId::Czech,    LanguageId::Danish,     LanguageId::Dutch,
    LanguageId::English,    LanguageId::Estonian,  LanguageId::Faroese,  LanguageId::Finnish,    LanguageId::French,
    LanguageId::German,     LanguageId::Greek,     LanguageId::Hebrew,   LanguageId::Hungarian,  LanguageId::Icelandic,
    LanguageId::Indonesian, LanguageId::Italian,   LanguageId::Japanese, LanguageId::Korean,     LanguageId::Latvian,
    LanguageId::Lithuanian, LanguageId::Norwegian, LanguageId::Polish,   LanguageId::Portuguese, LanguageId::Romanian,
    LanguageId::Russian,    LanguageId::Serbian,   LanguageId::Slovak,   LanguageId::Slovenian,  LanguageId::Spanish,
    LanguageId::Swedish,    LanguageId::Thai,      LanguageId::Turkish,  LanguageId::Ukrainian,  LanguageId::Vietnamese,
    LanguageId::None,       LanguageId::None,      LanguageId::None,
};
} // namespace languagemanagerdetail
using namespace languagemanagerdetail;

void LanguageManager::EnsureInitialized()
{
    if (!s_Initialized)
        Initialize();
}

void LanguageManager::Initialize()
{
    Initialize(TessalyEngine::Application::GetSystemLanguage());
}

void LanguageManager::Initialize(int32_t systemLanguage)
{
    s_Initialized = true;
    s_CurrentTables = nullptr;
    s_LanguageCache = nullptr;
    s_Settings = pravix::Cast<TextTableSettings>(
        TessalyEngine::Resources::Load(String::Concat(TextTablePrefix(), SettingsResourceName()),
                                       TessalyEngine::Object::RuntimeTypeOf<TextTableSettings>()));
    s_CurrentLanguage = LanguageId::English;
    FindAvailableLanguages();

    LanguageId start = TextTableSettings::ParseLanguage(s_Settings->defaultLanguage);
    if (s_Settings->useSystemLanguage)
    {
        LanguageId system = FromSystemLanguage(systemLanguage);
        if (system == LanguageId::None)
        {
            String* culture = pravix::CultureInfo::CurrentCulture()->GetTwoLetterISOLanguageName();
            if (!culture->Equals(pravix::CultureInfo::InvariantCulture()->GetTwoLetterISOLanguageName()))
                system = TextTableSettings::ParseLanguage(culture);
        }
        if (IsAvailable(system))
            start = system;
    }
    String* saved = TessalyEngine::PlayerPrefs::GetString(SavedLanguageKey(), String::Empty());
    if (!String::IsNullOrEmpty(saved) && s_AvailableLanguages->Contains(saved))
        SetLanguageByName(saved);
    else
        SetLanguage(start);
}

void LanguageManager::FindAvailableLanguages()
{
    s_AvailableLanguages = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    if (s_Settings->tableNames.Get() == nullptr || s_Settings->tableNames->Length() == 0)
    {
        TessalyEngine::Debug::WriteInfo(Literal<"LanguageManager: the settings name no text tables">());
        return;
    }
    String* probe = s_Settings->tableNames->Data()[0];
    for (int32_t i = 0; i < LanguageIds::Count(); i++)
    {
        String* name = LanguageIds::NameOf(LanguageIds::At(i));
        if (HasTable(name, probe))
            s_AvailableLanguages->Add(name);
    }
    TessalyEngine::Resources::UnloadUnusedAssets();
}

bool LanguageManager::IsAvailable(LanguageId id)
{
    return s_AvailableLanguages->Contains(LanguageIds::NameOf(id));
}

String* LanguageManager::TablePath(String* language, String* table)
{
    return JoinTexts({TextTablePrefix(), language, TableSeparator(), table});
}

String* LanguageManager::Get(String* key, String* table)
{
    EnsureInitialized();
    pravix::Ref<TextTable> found;
    if (s_CurrentTables.Get() == nullptr || !s_CurrentTables->TryGetValue(table, found))
    {
        TessalyEngine::Debug::WriteError(
            JoinTexts({Literal<"LanguageManager: the text table ">(), table, Literal<" is not loaded">()}));
        return String::Empty();
    }
    pravix::Ref<String> text;
    if (found->TryGetValue(key, text))
        return text;
    pravix::Ref<TableMap> fallback;
    pravix::Ref<TextTable> fallbackTable;
    if (s_CurrentLanguage != LanguageId::English && s_LanguageCache.Get() != nullptr &&
        s_LanguageCache->TryGetValue(static_cast<int32_t>(LanguageId::English), fallback) &&
        fallback->TryGetValue(table, fallbackTable) && fallbackTable->TryGetValue(key, text))
        return text;
    return String::Concat(MissingTextPrefix(), key);
}

String* LanguageManager::FindText(String* key, String* table)
{
    pravix::Ref<TextTable> found;
    pravix::Ref<String> text;
    if (s_CurrentTables.Get() == nullptr || !s_CurrentTables->TryGetValue(table, found) ||
        !found->TryGetValue(key, text))
        return nullptr;
    return text;
}

String* LanguageManager::GetDefault(String* key)
{
    EnsureInitialized();
    return Get(key, s_Settings->tableNames->Data()[0]);
}

LanguageId LanguageManager::GetLanguage()
{
    EnsureInitialized();
    return s_CurrentLanguage;
}

bool LanguageManager::SetLanguage(LanguageId id)
{
    EnsureInitialized();
    if (IsAvailable(id))
        return LoadLanguage(id);
    TessalyEngine::Debug::WriteError(
        JoinTexts({Literal<"LanguageManager: the language stays ">(), LanguageIds::NameOf(s_CurrentLanguage),
                   Literal<"; there are no text tables of ">(), LanguageIds::NameOf(id)}));
    if (s_CurrentLanguage != LanguageId::None)
        return false;
    if (s_AvailableLanguages->Count() == 0)
    {
        TessalyEngine::Debug::WriteError(String::Concat(
            Literal<"LanguageManager: no language has text tables, not even ">(), LanguageIds::NameOf(id)));
        TessalyEngine::Debug::Break();
        return false;
    }
    LoadLanguage(TextTableSettings::ParseLanguage((*s_AvailableLanguages)[0]));
    TessalyEngine::Debug::WriteError(JoinTexts(
        {Literal<"LanguageManager: ">(), LanguageIds::NameOf(s_CurrentLanguage), Literal<" is used in its place">()}));
    return false;
}

bool LanguageManager::SetLanguageByName(String* name)
{
    return SetLanguage(TextTableSettings::ParseLanguage(name));
}

bool LanguageManager::LoadLanguage(LanguageId id)
{
    String* name = LanguageIds::NameOf(id);
    // The start language is current before any of its tables is read: only read tables make it loaded.
    if (id == s_CurrentLanguage && s_CurrentTables.Get() != nullptr)
    {
        TessalyEngine::PlayerPrefs::SetString(SavedLanguageKey(), name);
        return true;
    }
    if (s_LanguageCache.Get() == nullptr)
        s_LanguageCache = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<TableMap>>>();
    pravix::Ref<TableMap> tables;
    if (!s_LanguageCache->TryGetValue(static_cast<int32_t>(id), tables))
    {
        // Read into a map of its own: a language whose tables fail stays unloaded and can be tried again.
        tables = pravix::NewObject<TableMap>();
        auto* reader = pravix::NewObject<XmlReader>();
        for (int32_t i = 0; i < s_Settings->tableNames->Length(); i++)
        {
            String* tableName = s_Settings->tableNames->Data()[i];
            auto* table = pravix::NewObject<TextTable>();
            tables->Set(tableName, table);
            String* path = TablePath(name, tableName);
            auto* asset = pravix::As<TessalyEngine::TextAsset>(
                TessalyEngine::Resources::Load(path, TessalyEngine::Object::RuntimeTypeOf<TessalyEngine::TextAsset>()));
            String* reason = nullptr;
            if (!TessalyEngine::Object::IsAlive(asset))
                reason = Literal<"there is no such text resource">();
            else
            {
                try
                {
                    reason = FillTable(reader->Parse(asset->GetText()), table);
                }
                catch (pravix::FormatException* error)
                {
                    reason = error->GetMessage();
                }
            }
            if (reason != nullptr)
            {
                TessalyEngine::Debug::WriteError(JoinTexts(
                    {Literal<"LanguageManager: the text table ">(), path, Literal<" does not load: ">(), reason}));
                return false;
            }
        }
        s_LanguageCache->Set(static_cast<int32_t>(id), tables);
    }
    s_CurrentLanguage = id;
    s_CurrentTables = tables;
    TessalyEngine::PlayerPrefs::SetString(SavedLanguageKey(), name);
    return true;
}

String* LanguageManager::FillTable(XmlNode* document, TextTable* table)
{
    auto* tableElements = pravix::As<XmlNodeList>(document->GetItem(TableElement()));
    if (tableElements == nullptr || tableElements->GetCount() == 0)
        return JoinTexts({Literal<"it has no ">(), TableElement(), Literal<" element">()});
    auto* tableElement = pravix::Cast<XmlNode>(tableElements->GetItem(0));
    auto* entries = pravix::As<XmlNodeList>(tableElement->GetItem(EntryElement()));
    if (entries == nullptr || entries->GetCount() == 0)
        return JoinTexts(
            {Literal<"its ">(), TableElement(), Literal<" element has no ">(), EntryElement(), Literal<" elements">()});
    String* keyName = String::Concat(XmlNode::AttributePrefix(), KeyAttribute());
    for (int32_t i = 0; i < entries->GetCount(); i++)
    {
        auto* entry = pravix::Cast<XmlNode>(entries->GetItem(i));
        auto* key = pravix::As<String>(entry->GetItem(keyName));
        if (key == nullptr)
            return JoinTexts({Literal<"its ">(), EntryElement(), Literal<" number ">(), pravix::Int32::ToString(i + 1),
                              Literal<" has no ">(), KeyAttribute(), Literal<" attribute">()});
        pravix::Object* content = entry->GetItem(XmlNode::TextKey());
        String* text = content != nullptr ? content->ToString() : String::Empty();
        table->Set(key, TextEscapes::DecodeEntities(text->Trim()));
    }
    return nullptr;
}

pravix::Array<pravix::Ref<String>>* LanguageManager::GetAvailableLanguages()
{
    EnsureInitialized();
    auto* copy = pravix::Array<pravix::Ref<String>>::New(s_AvailableLanguages->Count());
    for (int32_t i = 0; i < s_AvailableLanguages->Count(); i++)
        copy->Data()[i] = (*s_AvailableLanguages)[i];
    return copy;
}

bool LanguageManager::HasTable(String* language, String* table)
{
    return TessalyEngine::Object::IsAlive(TessalyEngine::Resources::Load(
        TablePath(language, table), TessalyEngine::Object::RuntimeTypeOf<TessalyEngine::TextAsset>()));
}

String* LanguageManager::ReadTableText(String* table)
{
    EnsureInitialized();
    auto* asset = pravix::As<TessalyEngine::TextAsset>(
        TessalyEngine::Resources::Load(TablePath(LanguageIds::NameOf(s_CurrentLanguage), table),
                                       TessalyEngine::Object::RuntimeTypeOf<TessalyEngine::TextAsset>()));
    if (!TessalyEngine::Object::IsAlive(asset))
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return asset->GetText();
}

TessalyEngine::Object* LanguageManager::LoadLocalizedResource(String* name)
{
    EnsureInitialized();
    return TessalyEngine::Resources::Load(
        JoinTexts({LocalizedResourcePrefix(), LanguageIds::NameOf(s_CurrentLanguage), Literal<"/">(), name}));
}

LanguageId LanguageManager::FromSystemLanguage(int32_t systemLanguage)
{
    constexpr int32_t count = static_cast<int32_t>(sizeof(kSystemLanguages) / sizeof(kSystemLanguages[0]));
    return systemLanguage >= 0 && systemLanguage < count ? kSystemLanguages[systemLanguage] : LanguageId::None;
}

void LanguageManager::Broadcast(String* message, pravix::Array<pravix::Ref<pravix::Object>>* arguments)
{
    const int32_t count = arguments != nullptr ? arguments->Length() : 0;
    if (count > 1)
        TessalyEngine::Debug::WriteError(
            String::Concat(Literal<"LanguageManager: a broadcast takes one argument at most: ">(), message));
    pravix::Object* argument = count == 1 ? arguments->Data()[0].Get() : nullptr;
    auto* objects = TessalyEngine::Object::FindAllOfType<TessalyEngine::GameObject>();
    for (int32_t i = 0; i < objects->Length(); i++)
    {
        TessalyEngine::GameObject* object = objects->Data()[i];
        if (TessalyEngine::Object::IsAlive(object) && object->GetTransform()->GetParent() == nullptr)
            object->BroadcastMessage(message, argument, TessalyEngine::kDontRequireReceiver);
    }
}
} // namespace Game
