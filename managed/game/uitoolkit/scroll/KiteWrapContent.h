#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Marks a scrolling list whose items wrap around: stepping past either end of the list continues at the
// other. The centring component reads only its presence.
class KiteWrapContent : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteWrapContent, TessalyEngine::PravixBehaviour)
public:
    KiteWrapContent() = default;
};
} // namespace Game
