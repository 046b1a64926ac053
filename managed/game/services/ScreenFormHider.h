#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Takes its object out of the scene at Start on the screen form classes it is marked for
// (ScreenInfo::GetFormClass).
class ScreenFormHider : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ScreenFormHider, TessalyEngine::PravixBehaviour)
public:
    ScreenFormHider() = default;

    PRAVIX_MESSAGE(void, Start) { Apply(); }
    void Apply();

    // Form 2.
    bool hideOnLarge = false;
    // Form 1.
    bool hideOnSquarish = false;
    // Form 0.
    bool hideOnOther = false;
};
} // namespace Game
