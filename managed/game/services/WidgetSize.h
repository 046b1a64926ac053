#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteWidget;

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
