#pragma once

#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

namespace Game
{
// The scene's atlases that scripts pick by name; the last registry to wake is the instance.
class AtlasRegistry : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AtlasRegistry, TessalyEngine::PravixBehaviour)
public:
    AtlasRegistry() = default;

    PRAVIX_MESSAGE(void, Awake) { instance = this; }
    // The first atlas of the list whose object has the name, none without a registry or such an atlas.
    static KiteAtlas* FindAtlas(pravix::String* name);

    PRAVIX_FIELD(atlases, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteAtlas>>>);

    static inline pravix::Ref<AtlasRegistry> instance;
};
} // namespace Game
