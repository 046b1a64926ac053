#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A confirm button that opens the link it was given.
class LinkOpenButton : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LinkOpenButton, TessalyEngine::PravixBehaviour)
public:
    LinkOpenButton() = default;

    PRAVIX_MESSAGE(void, OnClick);

    PRAVIX_FIELD(link, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
