#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// The game's languages. A member's name is the lower-case text that resource paths and saved preferences
// hold: the language's two-letter code, so the platform culture's code finds it too. None is no language;
// English is the fallback language.
enum class LanguageId : int32_t
{
    None = 0,
    Afrikaans = 3,
    Arabic = 5,
    Basque = 9,
    Belarusian = 10,
    Bulgarian = 11,
    BrazilianPortuguese = 16,
    Catalan = 17,
    Czech = 19,
    Danish = 21,
    German = 22,
    Greek = 24,
    English = 25,
    Spanish = 27,
    Estonian = 28,
    Faroese = 30,
    Finnish = 31,
    French = 34,
    Hebrew = 43,
    Hungarian = 45,
    Indonesian = 48,
    Icelandic = 52,
    Italian = 53,
    Japanese = 56,
    Korean = 64,
    Latvian = 68,
    Lithuanian = 71,
    Dutch = 85,
    Norwegian = 86,
    Polish = 91,
    Portuguese = 93,
    Romanian = 97,
    Russian = 98,
    Serbian = 103,
    Slovak = 105,
    Slovenian = 106,
    Swedish = 116,
    Thai = 120,
    Turkish = 126,
    Ukrainian = 131,
    Vietnamese = 134,
    Chinese = 141,
};

// The members in ascending value order, and their names.
class LanguageIds
{
public:
    LanguageIds() = delete;

    static int32_t Count();
    static LanguageId At(int32_t position);
    // The member's name; a value that is no member is named by its decimal number.
    static pravix::String* NameOf(LanguageId id);
    // The member of exactly that name; false when none has it.
    static bool TryFind(pravix::String* name, LanguageId& id);
};
} // namespace Game

PRAVIX_ENUM(Game::LanguageId)
