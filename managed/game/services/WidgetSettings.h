#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KitePanel;
class KiteSprite;
class KiteWidget;

// Small switches the scenes put on UI elements: each sets one property of the element on its own object.

// At start, the alpha of the object's widget and of its panel, of whichever it has.
class WidgetAlpha : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(WidgetAlpha, TessalyEngine::PravixBehaviour)
public:
    WidgetAlpha() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(alpha, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(widget, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(panel, pravix::kFieldPublic, pravix::Ref<KitePanel>);
};

// At start, the colour of the object's widget.
class WidgetTint : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(WidgetTint, TessalyEngine::PravixBehaviour)
public:
    WidgetTint() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(colour, pravix::kFieldPublic, TessalyEngine::Color){1, 1, 1, 1};
    PRAVIX_FIELD(widget, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
};

// A button's event flips the object's sprite between two sprite names, A first when the flag is set.
class SpriteNameToggle : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpriteNameToggle, TessalyEngine::PravixBehaviour)
public:
    SpriteNameToggle() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Toggle);

    PRAVIX_FIELD(sprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(spriteNameA, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(spriteNameB, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(showA, pravix::kFieldPublic, bool) = false;
};

// At start, the size of the object's widget, in whole pixels.
class WidgetSize : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(WidgetSize, TessalyEngine::PravixBehaviour)
public:
    WidgetSize() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(width, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(height, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(widget, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
};
} // namespace Game
