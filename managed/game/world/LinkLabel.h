#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.LinkLabel: a click on a link in the label's text opens it at once.
class LinkLabel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LinkLabel, TessalyEngine::PravixBehaviour)
public:
    LinkLabel() = default;

    PRAVIX_MESSAGE(void, OnClick);
};
} // namespace Game
