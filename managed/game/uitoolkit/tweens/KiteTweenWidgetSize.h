#pragma once
#include <cstdint>

#include "managed/engine/Mathf.h"
#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"
#include "managed/game/uitoolkit/tweens/KiteTweenTableStep.h"
#include "managed/game/uitoolkit/widgets/KiteTable.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
// A property tween of one side of the widget on its object (searched again while none is cached), which
// Get and Set read and write: in whole pixels (halves round to even), unclamped, and with Self's
// `updateTable` the table above it lays out again after each step.
template <class Self, int32_t (KiteWidget::*Get)() const, void (KiteWidget::*Set)(int32_t)>
class KiteTweenWidgetSize : public KiteTweenProperty<Self, int32_t, KiteTweenActions::kCurrentValueAndAssume>
{
    using Property = KiteTweenProperty<Self, int32_t, KiteTweenActions::kCurrentValueAndAssume>;

public:
    KiteTweenWidgetSize() = default;
    explicit KiteTweenWidgetSize(pravix::NoInitTag tag) : Property(tag) {}

    // The tween goes on the widget's object; `from` is the widget's size.
    static Self* StartOn(KiteWidget* widget, float duration, int32_t size)
    {
        Self* tween = KiteTweenBase::StartOn<Self>(widget->GetGameObject(), duration);
        if (tween != nullptr)
            tween->Aim((widget->*Get)(), size, duration);
        return tween;
    }

    int32_t GetValue() { return (FindWidget()->*Get)(); }
    void SetValue(int32_t value) { (FindWidget()->*Set)(value); }

protected:
    void Apply(float factor, bool) override
    {
        Self& self = static_cast<Self&>(*this);
        SetValue(TessalyEngine::Mathf::RoundToInteger(static_cast<float>(self.from) * (1.0f - factor) +
                                                      static_cast<float>(self.to) * factor));
        if (self.updateTable && !RequestTableLayout(this->GetGameObject(), m_Table))
            self.updateTable = false;
    }

private:
    KiteWidget* FindWidget()
    {
        if (m_Widget == nullptr)
            m_Widget = this->template GetComponent<KiteWidget>();
        return m_Widget.Get();
    }

    pravix::Ref<KiteWidget> m_Widget;
    pravix::Ref<KiteTable> m_Table;
};
} // namespace Game
