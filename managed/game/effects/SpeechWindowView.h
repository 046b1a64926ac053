#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// The parts of a speech window: the opening marker, the seven frame panels and the line's label.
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
};
} // namespace Game
