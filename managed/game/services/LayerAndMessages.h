#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Puts its object in the interface layer and passes its click, double click, press and hover on as
// messages to a target each (its own object when none).
class LayerAndMessages : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LayerAndMessages, TessalyEngine::PravixBehaviour)
public:
    LayerAndMessages() = default;

    static constexpr int32_t kInterfaceLayer = 8;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnClick);
    PRAVIX_MESSAGE(void, OnDoubleClick);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, OnHover, bool over);

    PRAVIX_FIELD(clickMessage, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(clickTarget, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(doubleClickMessage, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(doubleClickTarget, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(pressMessage, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(pressTarget, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(hoverMessage, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(hoverTarget, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);

private:
    void Pass(const char* what, pravix::String* message, TessalyEngine::Transform* target);
};
} // namespace Game
