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
    PRAVIX_FIELD(hideOnLarge, pravix::kFieldPublic, bool) = false;
    // Form 1.
    PRAVIX_FIELD(hideOnSquarish, pravix::kFieldPublic, bool) = false;
    // Form 0.
    PRAVIX_FIELD(hideOnOther, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
