#include "managed/game/effects/EffectTexts.h"

#include <cmath>

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/services/LanguageManager.h"

namespace Game
{
namespace
{
pravix::String* Lookup(EffectTextFamily family, pravix::String* id, pravix::String* suffix)
{
    pravix::String* prefix =
        family == EffectTextFamily::kA ? EffectTexts::FamilyAPrefix() : EffectTexts::FamilyBPrefix();
    return LanguageManager::Get(pravix::String::Concat(pravix::String::Concat(prefix, id), suffix),
                                EffectTexts::TableName());
}

// Every occurrence of the placeholder replaced.
pravix::String* Fill(pravix::String* text, pravix::String* placeholder, pravix::String* value)
{
    return text->Replace(placeholder, value);
}
} // namespace

pravix::String* EffectTexts::Name(EffectTextFamily family, pravix::String* id)
{
    return Lookup(family, id, NameSuffix());
}

pravix::String* EffectTexts::Description(EffectTextFamily family, pravix::String* id)
{
    return Lookup(family, id, DescriptionSuffix());
}

pravix::String* EffectTexts::Description(EffectTextFamily family, pravix::String* id, pravix::String* value)
{
    return Fill(Description(family, id), ValuePlaceholder(), value);
}

pravix::String* EffectTexts::Description(EffectTextFamily family, pravix::String* id, pravix::String* second,
                                         pravix::String* third)
{
    return Fill(Fill(Description(family, id), SecondPlaceholder(), second), ThirdPlaceholder(), third);
}

pravix::String* EffectTexts::Number(float value)
{
    const double scale = std::pow(10.0, kNumberDecimals);
    const double rounded = std::nearbyint(static_cast<double>(value) * scale) / scale;
    return pravix::Double::ToString(rounded, pravix::CultureInfo::InvariantCulture());
}

pravix::String* EffectTexts::Number(int32_t value)
{
    return pravix::Int32::ToString(value);
}
} // namespace Game
