#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The blinking mark below a dialogue bubble that says the line is complete; its object carries the
// sprite animation that blinks it.
class ContinueIndicator : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ContinueIndicator, TessalyEngine::PravixBehaviour)
public:
    ContinueIndicator() = default;

    // Shows the mark and blinks it from its first frame.
    void Show();
    void Hide();
};
} // namespace Game
