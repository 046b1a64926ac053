#pragma once

#include "Platform/Pravix/String.h"
#include "managed/engine/Component.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
class KiteWidget;

// Game.FormAnchor: keeps the scene objects a layout places by, found by name at its start: the interface
// root's transform, the status widget with its frame (the widget's great-grandparent), and whether the
// device has the narrow form (class 0).
class FormAnchor : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(FormAnchor, TessalyEngine::PravixBehaviour)
public:
    FormAnchor() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update) {}
    PRAVIX_MESSAGE(void, OnDrawGizmos);

    static pravix::String* RootObjectName() { return pravix::Literal<"Interface">(); }
    static pravix::String* WidgetObjectName() { return pravix::Literal<"Status Frame">(); }

    float pixelScale = 0.003125f;
    pravix::Ref<TessalyEngine::Component> rootComponent;
    bool narrowForm = false;
    pravix::Ref<KiteWidget> widget;
    pravix::Ref<TessalyEngine::Transform> widgetFrame;
};
} // namespace Game
