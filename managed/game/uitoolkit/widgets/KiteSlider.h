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
    void Step(int32_t direction);

    pravix::Ref<KiteWidget> foreground;
    // The fill's width at the value 1.
    int32_t fullWidth = 100;
    int32_t numberOfSteps = 10;
};
} // namespace Game
