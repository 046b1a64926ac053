#pragma once

#include "Platform/Pravix/List.h"
#include "managed/engine/Component.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.EntryGate: a way into the watched entries, shown while one of them is open. At its start it
// walks the watched objects in order: an entry that is not open hides the gate's sprite and makes the
// gate unclickable, the first open one shows the sprite again and ends the walk.
class EntryGate : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EntryGate, TessalyEngine::PravixBehaviour)
public:
    using ComponentList = pravix::List<pravix::Ref<TessalyEngine::Component>>;

    EntryGate();

    PRAVIX_MESSAGE(void, Start);

    // Each watched component's object is named after its content entry.
    PRAVIX_FIELD(watched, pravix::kFieldPublic, pravix::Ref<ComponentList>);
};
} // namespace Game
