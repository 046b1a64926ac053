#pragma once
#include <cstdint>

#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"
#include "managed/game/uitoolkit/widgets/KiteTable.h"

namespace Game
{
class KiteWidget;

// Sizes the height of the widget on its object in whole pixels (halves round to even); with updateTable
// the table above it lays out again after each step.
class KiteTweenHeight : public KiteTweenProperty<KiteTweenHeight, int32_t, KiteTweenActions::kCurrentValueAndAssume>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenHeight, KiteTweenBase, KiteTweenProperty)
public:
    KiteTweenHeight() = default;

    // The tween goes on the widget's object; `from` is the widget's height.
    static KiteTweenHeight* StartOn(KiteWidget* widget, float duration, int32_t height);

    int32_t GetValue();
    void SetValue(int32_t value);
    [[deprecated("Use 'value' instead")]] int32_t GetHeight() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetHeight(int32_t value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, int32_t) = 100;
    PRAVIX_FIELD(to, pravix::kFieldPublic, int32_t) = 100;
    PRAVIX_FIELD(updateTable, pravix::kFieldPublic, bool) = false;

protected:
    void Apply(float factor, bool finished) override;

private:
    KiteWidget* FindWidget();

    pravix::Ref<KiteWidget> m_Widget;
    pravix::Ref<KiteTable> m_Table;
};
} // namespace Game
