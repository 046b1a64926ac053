#pragma once
#include <cstdint>

#include "managed/game/uitoolkit/widgets/KiteProgressBar.h"

namespace Game
{
class KiteWidget;

// A bar a person sets: its fill widget is as wide as the value's share of the fill's full width, and each
// Step moves the value by one of its steps, so that buttons beside it can set it. Main thread only.
class KiteSlider : public KiteProgressBar
{
    PRAVIX_OBJECT(KiteSlider, KiteProgressBar)
public:
    KiteSlider() = default;

    PRAVIX_MESSAGE(void, Update);
    // Up by one step for a positive direction, down for a negative one; the value stays within 0..1.
    PRAVIX_MESSAGE(void, Step, int32_t direction);

    PRAVIX_FIELD(foreground, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    // The fill's width at the value 1.
    PRAVIX_FIELD(fullWidth, pravix::kFieldPublic, int32_t) = 100;
    PRAVIX_FIELD(numberOfSteps, pravix::kFieldPublic, int32_t) = 10;
};
} // namespace Game
