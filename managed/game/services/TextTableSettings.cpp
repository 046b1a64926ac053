#include "managed/game/services/TextTableSettings.h"

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TextTableSettings, TessalyEngine::ScriptableObject) {}

namespace Game
{
TextTableSettings::TextTableSettings() : defaultLanguage(DefaultLanguageName()) {}

LanguageId TextTableSettings::ParseLanguage(pravix::String* name)
{
    if (name == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    pravix::String* lowered = name->ToLower(pravix::CultureInfo::CurrentCulture());
    LanguageId id = LanguageId::English;
    if (LanguageIds::TryFind(lowered, id))
        return id;
    TessalyEngine::Debug::WriteError(pravix::String::Concat(
        pravix::String::Concat(pravix::Literal<"TextTableSettings: no language is named \"">(), lowered),
        pravix::Literal<"\"; English is used">()));
    return LanguageId::English;
}
} // namespace Game
