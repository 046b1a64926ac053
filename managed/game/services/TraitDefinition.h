#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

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
};
} // namespace Game
