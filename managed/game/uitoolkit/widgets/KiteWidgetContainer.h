#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The common base of components that lay widgets out, such as grids; it adds nothing of its own.
class KiteWidgetContainer : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteWidgetContainer, TessalyEngine::PravixBehaviour)
public:
    KiteWidgetContainer() = default;
};
} // namespace Game
