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

    // The member's look in battle: the atlas of its frames, the prefix of its frame names and how many
    // numbered idle variants it has.
    pravix::Ref<KiteAtlas> atlas;
    pravix::Ref<pravix::String> spritePrefix;
    int32_t idleVariants = 0;
};
} // namespace Game
