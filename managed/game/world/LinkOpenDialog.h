#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/world/LinkOpenButton.h"

namespace Game
{
// A screen's dialog asking before a link opens: showing it for a link hides the screen's first object,
// hands the link to the confirm button and shows the second object, the question.
class LinkOpenDialog : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LinkOpenDialog, TessalyEngine::PravixBehaviour)
public:
    LinkOpenDialog() = default;

    void Show(pravix::String* link);

    PRAVIX_FIELD(firstObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(secondObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(confirmButton, pravix::kFieldPublic, pravix::Ref<LinkOpenButton>);
};
} // namespace Game
