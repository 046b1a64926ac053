#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/content/ContentEntry.h"

namespace Game
{
// Names the current stage and, once its final entry is done, moves on to the next stage.
class SlotNameProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SlotNameProbe, TessalyEngine::PravixBehaviour)
public:
    SlotNameProbe() = default;

    PRAVIX_MESSAGE(void, Start);
    // What Start does with its configured name, for the menu that names the stage it plays; true when the
    // campaign moved on to a stage that exists.
    static bool NameStage(pravix::String* name);

    PRAVIX_FIELD(slotName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
