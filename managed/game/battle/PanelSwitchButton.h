#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.PanelSwitchButton: a button that closes, or swaps itself for the panel registered as `NextPanelName`.
// The button's events call both.
class PanelSwitchButton : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PanelSwitchButton, TessalyEngine::PravixBehaviour)
public:
    PanelSwitchButton() = default;

    PRAVIX_MESSAGE(void, Close);
    PRAVIX_MESSAGE(void, SwitchPanel);

    static constexpr pravix::TextConstant<"Options"> NextPanelName{};
};
} // namespace Game
