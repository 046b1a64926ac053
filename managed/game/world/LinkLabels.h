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

// Game.LinkConfirmLabel: a click on a link in the label's text plays the soft click and asks, through the
// link dialog on the label's root object, before opening it.
class LinkConfirmLabel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LinkConfirmLabel, TessalyEngine::PravixBehaviour)
public:
    LinkConfirmLabel() = default;

    PRAVIX_MESSAGE(void, OnClick);
};

// Game.LinkLabel: a click on a link in the label's text opens it at once.
class LinkLabel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LinkLabel, TessalyEngine::PravixBehaviour)
public:
    LinkLabel() = default;

    PRAVIX_MESSAGE(void, OnClick);
};
} // namespace Game
