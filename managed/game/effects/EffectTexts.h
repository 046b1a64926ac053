#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

namespace Game
{
// The two key families of the effects' texts.
enum class EffectTextFamily : int32_t
{
    kA = 0,
    kB = 1,
};

// The effects' texts: a name and a description per text id in the effects' table, keyed by the family's
// prefix, the id and a suffix; descriptions carry up to three placeholders filled with the effect's numbers.
struct EffectTexts
{
    static pravix::String* TableName() { return pravix::Literal<"Effects">(); }
    static pravix::String* FamilyAPrefix() { return pravix::Literal<"effect_">(); }
    static pravix::String* FamilyBPrefix() { return pravix::Literal<"status_">(); }
    static pravix::String* NameSuffix() { return pravix::Literal<"_name">(); }
    static pravix::String* DescriptionSuffix() { return pravix::Literal<"_desc">(); }
    static pravix::String* ValuePlaceholder() { return pravix::Literal<"{value}">(); }
    static pravix::String* SecondPlaceholder() { return pravix::Literal<"{second}">(); }
    static pravix::String* ThirdPlaceholder() { return pravix::Literal<"{third}">(); }
    // Floats are shown with at most this many decimals, without trailing zeros.
    static constexpr int32_t kNumberDecimals = 2;

    static pravix::String* Name(EffectTextFamily family, pravix::String* id);
    static pravix::String* Description(EffectTextFamily family, pravix::String* id);
    static pravix::String* Number(float value);
    static pravix::String* Number(int32_t value);
    // Every occurrence of the placeholder replaced.
    static pravix::String* Fill(pravix::String* text, pravix::String* placeholder, pravix::String* value);
};
} // namespace Game
