#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KitePanel;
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
} // namespace Game
