#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Renderer.h"

namespace Game
{
class NavSelector;

// One place a controller's selection can rest. It fades its material towards full opacity while it is its
// parent selector's current node and towards half opacity otherwise; its neighbours are set in the scene.
class NavNode : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NavNode, TessalyEngine::PravixBehaviour)
public:
    NavNode() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Update);

    // The parent's selector; raises NullReferenceException without a parent or a selector on it.
    static NavSelector* SelectorAbove(TessalyEngine::Component* child);

    PRAVIX_FIELD(UpNeighbour, pravix::kFieldPublic, pravix::Ref<NavNode>);
    PRAVIX_FIELD(DownNeighbour, pravix::kFieldPublic, pravix::Ref<NavNode>);
    PRAVIX_FIELD(LeftNeighbour, pravix::kFieldPublic, pravix::Ref<NavNode>);
    PRAVIX_FIELD(RightNeighbour, pravix::kFieldPublic, pravix::Ref<NavNode>);

private:
    pravix::Ref<TessalyEngine::Renderer> m_Renderer;
};
} // namespace Game
