#pragma once

#include "Platform/Pravix/String.h"
#include "managed/engine/Component.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
class KiteWidget;

// Game.FormAnchor: keeps the scene objects a layout places by, found by name at its start: the interface
// root's transform, the end-turn plate with its frame (the widget's great-grandparent), and whether the
// device has the narrow form (class 0).
class FormAnchor : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(FormAnchor, TessalyEngine::PravixBehaviour)
public:
    FormAnchor() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update) {}
    PRAVIX_MESSAGE(void, OnDrawGizmos);

    static constexpr pravix::TextConstant<"Interface"> RootObjectName{};
    static constexpr pravix::TextConstant<"End Turn Plate"> WidgetObjectName{};

    PRAVIX_FIELD(pixelScale, pravix::kFieldPublic, float) = 0.003125f;
    PRAVIX_FIELD(rootComponent, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(narrowForm, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(widget, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(widgetFrame, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
};
} // namespace Game
