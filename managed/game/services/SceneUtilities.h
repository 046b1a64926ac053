#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Plays its object's sprite animation after a delay.
class DelayedSpriteAnimation : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DelayedSpriteAnimation, TessalyEngine::PravixBehaviour)
public:
    DelayedSpriteAnimation() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, PlayAnimation);

    PRAVIX_FIELD(delay, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(namePrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(loop, pravix::kFieldPublic, bool) = false;
};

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

// Fills the label on its object with the localised text of its key once, at start.
class LocalisedLabel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LocalisedLabel, TessalyEngine::PravixBehaviour)
public:
    LocalisedLabel() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(key, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // Empty reads the general table.
    PRAVIX_FIELD(table, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(lowerCase, pravix::kFieldPublic, bool) = false;
};

// Gives the tooltip on its object the localised title and description of its key prefix where it has
// none, then turns itself off.
class TooltipTextFiller : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TooltipTextFiller, TessalyEngine::PravixBehaviour)
public:
    TooltipTextFiller() = default;

    static constexpr pravix::TextConstant<"_title"> TitleSuffix{};
    static constexpr pravix::TextConstant<"_tip"> DescriptionSuffix{};

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(keyPrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
