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
    static constexpr pravix::TextConstant<"Effects"> TableName{};
    static constexpr pravix::TextConstant<"effect_"> FamilyAPrefix{};
    static constexpr pravix::TextConstant<"status_"> FamilyBPrefix{};
    static constexpr pravix::TextConstant<"_name"> NameSuffix{};
    static constexpr pravix::TextConstant<"_desc"> DescriptionSuffix{};
    static constexpr pravix::TextConstant<"{value}"> ValuePlaceholder{};
    static constexpr pravix::TextConstant<"{second}"> SecondPlaceholder{};
    static constexpr pravix::TextConstant<"{third}"> ThirdPlaceholder{};
    // Floats are shown with at most this many decimals, without trailing zeros.
    static constexpr int32_t kNumberDecimals = 2;

    static pravix::String* Name(EffectTextFamily family, pravix::String* id);
    static pravix::String* Description(EffectTextFamily family, pravix::String* id);
    // The description with its value, or its second and third values, filled in.
    static pravix::String* Description(EffectTextFamily family, pravix::String* id, pravix::String* value);
    static pravix::String* Description(EffectTextFamily family, pravix::String* id, pravix::String* second,
                                       pravix::String* third);
    static pravix::String* Number(float value);
    static pravix::String* Number(int32_t value);
};
} // namespace Game
