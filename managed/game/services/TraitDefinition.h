#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

namespace Game
{
// On a trait's prefab; its texts are found by its object's name.
class TraitDefinition : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TraitDefinition, TessalyEngine::PravixBehaviour)
public:
    TraitDefinition() = default;

    static constexpr pravix::TextConstant<"_description"> DescriptionKeySuffix{};
    static constexpr pravix::TextConstant<"_detail"> SecondTextKeySuffix{};
    static constexpr pravix::TextConstant<"\n"> TextSeparator{};

    // The description and the second text, each "" when missing, joined by TextSeparator.
    pravix::String* GetFullDescription();

    // The base statistics a member of the trait starts from: attacks, maximum, a third value, move range and
    // charge per round, and four rates.
    PRAVIX_FIELD(baseAttack, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(baseAttackB, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(baseMax, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(baseThird, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(baseMove, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(baseCharge, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(baseRate, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(baseRateA, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(baseRateC, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(baseRateB, pravix::kFieldPublic, float) = 0;
    // The key of the trait's title on the member panel.
    PRAVIX_FIELD(titleKey, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // The member's look in battle: the atlas of its frames, the prefix of its frame names and how many
    // numbered idle variants it has.
    PRAVIX_FIELD(atlas, pravix::kFieldPublic, pravix::Ref<KiteAtlas>);
    PRAVIX_FIELD(spritePrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(idleVariants, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
