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

    float alpha = 1.0f;
    pravix::Ref<KiteWidget> widget;
    pravix::Ref<KitePanel> panel;
};

// At start, the colour of the object's widget.
class WidgetTint : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(WidgetTint, TessalyEngine::PravixBehaviour)
public:
    WidgetTint() = default;

    PRAVIX_MESSAGE(void, Start);

    TessalyEngine::Color colour{1, 1, 1, 1};
    pravix::Ref<KiteWidget> widget;
};

// A button's event flips the object's sprite between two sprite names, A first when the flag is set.
class SpriteNameToggle : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpriteNameToggle, TessalyEngine::PravixBehaviour)
public:
    SpriteNameToggle() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Toggle);

    pravix::Ref<KiteSprite> sprite;
    pravix::Ref<pravix::String> spriteNameA;
    pravix::Ref<pravix::String> spriteNameB;
    bool showA = false;
};

// At start, the size of the object's widget, in whole pixels.
class WidgetSize : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(WidgetSize, TessalyEngine::PravixBehaviour)
public:
    WidgetSize() = default;

    PRAVIX_MESSAGE(void, Start);

    float width = 1.0f;
    float height = 1.0f;
    pravix::Ref<KiteWidget> widget;
};
} // namespace Game
