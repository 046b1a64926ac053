#include "managed/game/services/LanguageSettings.h"

#include <string>

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/services/LanguageManager.h"

GAME_CLASS(LanguageSettings, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace languagesettingsdetail
{
using pravix::Literal;
using pravix::String;

struct FirstRunLanguage
{
    int32_t systemLanguage;
    LanguageId id;
};

constexpr FirstRunLanguage kFirstRunLanguages[] = {
    {14, LanguageId::French},
    {15, LanguageId::German},
    {10, LanguageId::English},
    {22, LanguageId::Japanese},
    {28, LanguageId::BrazilianPortuguese},
    {34, LanguageId::Spanish},
};
} // namespace languagesettingsdetail
using namespace languagesettingsdetail;

LanguageSettings* LanguageSettings::Instance()
{
    if (!TessalyEngine::Object::IsAlive(instance))
        pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<LanguageSettings>();
    return instance;
}

void LanguageSettings::Awake()
{
    instance = this;
    if (!preloaded)
    {
        // Only the languages the game has tables of: a pre-load is nobody's choice, so a language the game
        // ships without is passed by, not refused with an error.
        auto* available = LanguageManager::GetAvailableLanguages();
        for (const char* name : kPreloadNames)
        {
            for (int64_t i = 0; i < available->Length(); i++)
            {
                if (available->Data()[i]->ToUTF8() == name)
                    LanguageManager::SetLanguageByName(pravix::Str(name));
            }
        }
        if (GetSavedLanguage() != LanguageId::English)
            LanguageManager::SetLanguage(GetSavedLanguage());
        preloaded = true;
        TessalyEngine::Debug::WriteInfo(Literal<"LanguageSettings: the text tables are pre-loaded">());
    }
    const LanguageId saved = GetSavedLanguage();
    if (saved != LanguageManager::GetLanguage())
        LanguageManager::SetLanguage(saved);
    TessalyEngine::Debug::WriteInfo(
        String::Concat(Literal<"LanguageSettings: the saved language is ">(), LanguageIds::NameOf(saved)));
    EventReactionTable::ReloadLines();
}

void LanguageSettings::Start()
{
    if (!TessalyEngine::PlayerPrefs::HasKey(SavedLanguageKey()))
        ApplySystemLanguage(TessalyEngine::Application::GetSystemLanguage());
}

String* LanguageSettings::GetTextOr(String* key, String* table, String* fallback)
{
    String* text = LanguageManager::Get(key, table);
    if (text == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return text->StartsWith(LanguageManager::MissingTextTag()) ? fallback : text;
}

String* LanguageSettings::GetTextReplaced(String* key, String* table, String* placeholder, String* value)
{
    if (String::IsNullOrEmpty(placeholder))
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(Literal<"the placeholder is empty">()));
    return LanguageManager::Get(key, table)->Replace(placeholder, value);
}

String* LanguageSettings::GetPluralText(String* key, String* table, String* placeholder, int32_t count)
{
    String* text = GetTextReplaced(key, table, placeholder, pravix::Int32::ToString(count));
    auto* parts = text->Split(u'|');
    return count > 1 && parts->Length() >= 2 ? parts->Data()[1].Get() : parts->Data()[0].Get();
}

LanguageId LanguageSettings::GetSavedLanguage()
{
    String* saved = TessalyEngine::PlayerPrefs::GetString(SavedLanguageKey(), pravix::Str(kPreloadNames[4]));
    LanguageId id = LanguageId::English;
    if (LanguageIds::TryFind(saved, id))
        return id;
    int32_t value = 0;
    if (pravix::Int32::TryParse(saved, value))
        return static_cast<LanguageId>(value);
    pravix::Throw(pravix::NewObject<pravix::FormatException>(
        String::Concat(Literal<"LanguageSettings: the saved language names no language: ">(), saved)));
}

void LanguageSettings::SetAndSaveLanguage(LanguageId id)
{
    LanguageManager::SetLanguage(id);
    TessalyEngine::PlayerPrefs::SetString(SavedLanguageKey(), LanguageIds::NameOf(id));
}

void LanguageSettings::ApplySystemLanguage(int32_t systemLanguage)
{
    LanguageId id = LanguageId::English;
    for (const FirstRunLanguage& entry : kFirstRunLanguages)
    {
        if (entry.systemLanguage == systemLanguage)
            id = entry.id;
    }
    SetAndSaveLanguage(id);
}
} // namespace Game
