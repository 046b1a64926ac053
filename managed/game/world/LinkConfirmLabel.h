#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.LinkConfirmLabel: a click on a link in the label's text plays the soft click and asks, through the
// link dialog on the label's root object, before opening it.
class LinkConfirmLabel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LinkConfirmLabel, TessalyEngine::PravixBehaviour)
public:
    LinkConfirmLabel() = default;

    PRAVIX_MESSAGE(void, OnClick);
};
} // namespace Game
