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

    PRAVIX_FIELD(clickButton, pravix::kFieldPublic, pravix::Ref<KiteButtonKeys>);
    PRAVIX_FIELD(upButton, pravix::kFieldPublic, pravix::Ref<KiteButtonKeys>);
    PRAVIX_FIELD(downButton, pravix::kFieldPublic, pravix::Ref<KiteButtonKeys>);
    PRAVIX_FIELD(leftButton, pravix::kFieldPublic, pravix::Ref<KiteButtonKeys>);
    PRAVIX_FIELD(rightButton, pravix::kFieldPublic, pravix::Ref<KiteButtonKeys>);
};
} // namespace Game
