#include "managed/game/uitoolkit/widgets/KiteSlider.h"

#include <cmath>

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(KiteSlider, Game::KiteProgressBar) {}

namespace Game
{
void KiteSlider::Update()
{
    if (!TessalyEngine::Object::IsAlive(foreground))
        return;
    // The widget keeps its least width, so an empty bar shows a sliver.
    const int32_t width = static_cast<int32_t>(std::lround(static_cast<float>(fullWidth) * GetValue()));
    if (foreground->GetWidth() != width)
        foreground->SetWidth(width);
}

void KiteSlider::Step(int32_t direction)
{
    const int32_t steps = TessalyEngine::Mathf::MaxOf(numberOfSteps, 1);
    // Snapped to the step grid, so that steps up and back down return to the same value.
    const float at = std::round(GetValue() * static_cast<float>(steps));
    const float next = at + static_cast<float>(direction > 0 ? 1 : (direction < 0 ? -1 : 0));
    SetValue(next / static_cast<float>(steps));
}
} // namespace Game
