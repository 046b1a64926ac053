#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteWidget;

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
} // namespace Game
