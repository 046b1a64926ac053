#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.HideWhenFlag: takes its object out of the scene at Start when the data store's flag under
// `flagKey` is set, as for a hint shown only until something was done once. A key the store lacks counts
// as unset, and the store keeps false under it.
class HideWhenFlag : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(HideWhenFlag, TessalyEngine::PravixBehaviour)
public:
    HideWhenFlag() = default;

    PRAVIX_MESSAGE(void, Start) { Apply(); }
    void Apply();

    PRAVIX_FIELD(flagKey, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
