#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// The parts of a speech window: the opening marker, the seven frame panels and the line's label; and how far
// above a unit's origin the unit's drawing reaches, which a unit's window clears.
class SpeechWindowView : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpeechWindowView, TessalyEngine::PravixBehaviour)
public:
    SpeechWindowView() = default;

    PRAVIX_FIELD(openingMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(panelNarrow, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(panelSmall, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(panelSmallExtra, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(panelDefault, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(panelDefaultExtra, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(panelUnused, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(panelWide, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(label, pravix::kFieldPublic, pravix::Ref<UILabel>);
    // World units; 0 leaves a unit's window at its kind's height alone.
    PRAVIX_FIELD(speakerClearance, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
