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

    static pravix::String* DescriptionKeySuffix() { return pravix::Literal<"_description">(); }
    static pravix::String* SecondTextKeySuffix() { return pravix::Literal<"_detail">(); }
    static pravix::String* TextSeparator() { return pravix::Literal<"\n">(); }

    // The description and the second text, each "" when missing, joined by TextSeparator.
    pravix::String* GetFullDescription();

    // The base statistics a member of the trait starts from: attacks, maximum, a third value, move range and
    // charge per round, and four rates.
    int32_t baseAttack = 0;
    int32_t baseAttackB = 0;
    int32_t baseMax = 0;
    int32_t baseThird = 0;
    int32_t baseMove = 0;
    int32_t baseCharge = 0;
    float baseRate = 0;
    float baseRateA = 0;
    float baseRateC = 0;
    float baseRateB = 0;
    // The key of the trait's title on the member panel.
    pravix::Ref<pravix::String> titleKey;
    // The member's look in battle: the atlas of its frames, the prefix of its frame names and how many
    // numbered idle variants it has.
    pravix::Ref<KiteAtlas> atlas;
    pravix::Ref<pravix::String> spritePrefix;
    int32_t idleVariants = 0;
};
} // namespace Game
