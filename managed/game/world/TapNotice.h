#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// Game.TapNotice: the sample's click receiver. Its `message` is the text a button's click list hands to a
// label, and `Report` logs "<game object's name>: the label reads <text>", so a scripted tap shows that the
// click ran once and what it left on the label.
class TapNotice : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TapNotice, TessalyEngine::PravixBehaviour)
public:
    TapNotice() = default;

    PRAVIX_MESSAGE(void, Report);

    PRAVIX_FIELD(message, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(label, pravix::kFieldPublic, pravix::Ref<UILabel>);
};
} // namespace Game
