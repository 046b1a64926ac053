#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// Sends the chosen events on to another object, argument and all, no receiver required.
class KiteForwardEvents : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteForwardEvents, TessalyEngine::PravixBehaviour)
public:
    KiteForwardEvents() = default;

    PRAVIX_MESSAGE(void, OnHover, bool over);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, OnClick);
    PRAVIX_MESSAGE(void, OnDoubleClick);
    PRAVIX_MESSAGE(void, OnSelect, bool selected);
    PRAVIX_MESSAGE(void, OnDrag, TessalyEngine::Vector2 delta);
    PRAVIX_MESSAGE(void, OnDrop, TessalyEngine::GameObject* dropped);
    PRAVIX_MESSAGE(void, OnSubmit);
    PRAVIX_MESSAGE(void, OnScroll, float delta);

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(onHover, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(onPress, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(onClick, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(onDoubleClick, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(onSelect, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(onDrag, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(onDrop, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(onSubmit, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(onScroll, pravix::kFieldPublic, bool) = false;

private:
    void Forward(bool wanted, pravix::String* message, pravix::Object* argument = nullptr);
};
} // namespace Game
