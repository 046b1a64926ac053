#pragma once
#include "managed/game/uitoolkit/widgets/KiteKeyNavigation.h"

namespace Game
{
// Key navigation set up the older way, by the buttons to go to; on enable each older reference moves
// into its empty target and is cleared.
class KiteButtonKeys : public KiteKeyNavigation
{
    PRAVIX_OBJECT(KiteButtonKeys, KiteKeyNavigation)
public:
    KiteButtonKeys() = default;

    PRAVIX_MESSAGE(void, OnEnable);

    pravix::Ref<KiteButtonKeys> clickButton;
    pravix::Ref<KiteButtonKeys> upButton;
    pravix::Ref<KiteButtonKeys> downButton;
    pravix::Ref<KiteButtonKeys> leftButton;
    pravix::Ref<KiteButtonKeys> rightButton;
};
} // namespace Game
