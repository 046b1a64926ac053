#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Holds a list of the scene's objects for a screen to search, reached through the scene's last holder.
class SharedListHolder : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SharedListHolder, TessalyEngine::PravixBehaviour)
public:
    SharedListHolder() = default;

    PRAVIX_MESSAGE(void, Awake);

    static inline pravix::Ref<SharedListHolder> shared;
    PRAVIX_FIELD(entries, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
};
} // namespace Game
