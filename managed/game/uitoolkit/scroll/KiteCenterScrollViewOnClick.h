#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// On an item of a scrolling list: a click centres the item, through the list's centring component when
// there is one, else by springing the clipping panel above it.
class KiteCenterScrollViewOnClick : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteCenterScrollViewOnClick, TessalyEngine::PravixBehaviour)
public:
    KiteCenterScrollViewOnClick() = default;

    PRAVIX_MESSAGE(void, OnClick);
};
} // namespace Game
