#pragma once

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/ScriptableObject.h"
#include "managed/game/services/LanguageId.h"

namespace Game
{
// The text tables' settings asset among the resources: which tables every language has, and how the
// start-up picks a language.
class TextTableSettings : public TessalyEngine::ScriptableObject
{
    PRAVIX_OBJECT(TextTableSettings, TessalyEngine::ScriptableObject)
public:
    TextTableSettings();

    // The language a saved choice names when there is none yet.
    static constexpr pravix::TextConstant<"en"> DefaultLanguageName{};

    // Lower-cases the name with the current culture and finds the member of exactly that name; any
    // other name logs an error and gives English. Null raises.
    static LanguageId ParseLanguage(pravix::String* name);

    // The first name is the probe table of availability and the default table of lookups.
    PRAVIX_FIELD(tableNames, pravix::kFieldPublic, pravix::Ref<pravix::Array<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(useSystemLanguage, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(defaultLanguage, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
