#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/screens/NavNode.h"

namespace Game
{
// Moves the current node with the active device's most recently used stick or pad, one step each time a
// direction goes down; a held left logs each repeat instead of moving again.
class NavSelector : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NavSelector, TessalyEngine::PravixBehaviour)
public:
    NavSelector() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Update);

    // Set in the scene to the start node.
    PRAVIX_FIELD(Current, pravix::kFieldPublic, pravix::Ref<NavNode>);

private:
    void MoveTo(NavNode* neighbour);

    pravix::Ref<HelmStick> m_Stick;
};
} // namespace Game
