#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/StatBlock.h"

namespace Game
{
class KiteAtlas;

// On an actor's prefab: its localised title and description, and its members' default name.
class ActorDefinition : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ActorDefinition, TessalyEngine::PravixBehaviour)
public:
    ActorDefinition() : stats(pravix::NewObject<StatBlock>()) {}

    static constexpr pravix::TextConstant<"_title"> TitleKeySuffix{};
    static constexpr pravix::TextConstant<"_description"> DescriptionKeySuffix{};
    // defaultName may be one of kNameKeys, which stand for the localised texts under NameKeyPrefix + key.
    static constexpr const char* kNameKeys[] = {"name1", "name2", "name3", "name4", "name5"};
    static constexpr pravix::TextConstant<"actor_"> NameKeyPrefix{};

    // The definitions' text, else the object's name.
    pravix::String* GetTitle();
    pravix::String* GetDescription();
    pravix::String* GetDefaultName();

    PRAVIX_FIELD(defaultName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // The bonuses every member of this actor gets; none where the prefab stores no block.
    PRAVIX_FIELD(stats, pravix::kFieldPublic, pravix::Ref<StatBlock>);
    // What each member of this actor costs the balance at the end of every run.
    PRAVIX_FIELD(cost, pravix::kFieldPublic, int32_t) = 0;
    // Left out of the classes a new team chooses among.
    PRAVIX_FIELD(hidden, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(level, pravix::kFieldPublic, int32_t) = 0;
    // The actor's icon and portrait: the sprite of the name in the atlas.
    PRAVIX_FIELD(atlas, pravix::kFieldPublic, pravix::Ref<KiteAtlas>);
    PRAVIX_FIELD(spriteName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
