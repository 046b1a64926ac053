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

    pravix::Ref<TessalyEngine::GameObject> openingMarker;
    pravix::Ref<TessalyEngine::GameObject> panelNarrow;
    pravix::Ref<TessalyEngine::GameObject> panelSmall;
    pravix::Ref<TessalyEngine::GameObject> panelSmallExtra;
    pravix::Ref<TessalyEngine::GameObject> panelDefault;
    pravix::Ref<TessalyEngine::GameObject> panelDefaultExtra;
    pravix::Ref<TessalyEngine::GameObject> panelUnused;
    pravix::Ref<TessalyEngine::GameObject> panelWide;
    pravix::Ref<UILabel> label;
    // World units; 0 leaves a unit's window at its kind's height alone.
    float speakerClearance = 0;
};
} // namespace Game
