#pragma once
#include "Platform/Pravix/Delegate.h"
#include "managed/engine/Serialization.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"
#include "managed/game/uitoolkit/widgets/KiteWidgetContainer.h"

namespace Game
{
// A value from 0 to 1 that tells its listeners when it changes; scroll views show their position on
// bars of this kind.
class KiteProgressBar : public KiteWidgetContainer
{
    PRAVIX_OBJECT(KiteProgressBar, KiteWidgetContainer)
public:
    using DragFinished = pravix::Delegate<void()>;

    KiteProgressBar();

    PRAVIX_MESSAGE(void, Start);

    float GetValue() const { return m_Value; }
    // Clamped to 0..1; once started, a change runs onChange with this bar as the current one.
    void SetValue(float value);

    // The bar whose change callbacks are running.
    static inline pravix::Ref<KiteProgressBar> current;
    // Raised when a drag of the bar ends.
    pravix::Ref<DragFinished> onDragFinished;

private:
    SERIALIZED_FIELD_AS(m_Value, "value", pravix::kFieldPrivate, float) = 1.0f;

public:
    PRAVIX_FIELD(onChange, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);

private:
    bool m_Started = false;
};
} // namespace Game
