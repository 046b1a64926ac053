#include "managed/game/uitoolkit/widgets/KiteProgressBar.h"

#include "managed/engine/Serialization.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteProgressBar, Game::KiteWidgetContainer) {}

namespace Game
{
KiteProgressBar::KiteProgressBar() : onChange(pravix::New<EventDelegate::EntryList>()) {}

void KiteProgressBar::Start()
{
    m_Started = true;
}

void KiteProgressBar::SetValue(float value)
{
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    if (clamped == m_Value)
        return;
    m_Value = clamped;
    if (!m_Started || !EventDelegate::IsValidList(onChange.Get()))
        return;
    pravix::Ref<KiteProgressBar> before = current;
    current = this;
    EventDelegate::RunAll(onChange.Get());
    current = before;
}
} // namespace Game
