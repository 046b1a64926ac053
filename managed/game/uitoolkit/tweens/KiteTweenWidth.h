#pragma once
#include <cstdint>

#include "managed/game/uitoolkit/tweens/KiteTweenWidgetSize.h"

namespace Game
{
// Sizes the width of the widget on its object.
class KiteTweenWidth : public KiteTweenWidgetSize<KiteTweenWidth, &KiteWidget::GetWidth, &KiteWidget::SetWidth>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenWidth, KiteTweenBase, KiteTweenWidgetSize)
public:
    KiteTweenWidth() = default;

    [[deprecated("Use 'value' instead")]] int32_t GetWidth() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetWidth(int32_t value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, int32_t) = 100;
    PRAVIX_FIELD(to, pravix::kFieldPublic, int32_t) = 100;
    PRAVIX_FIELD(updateTable, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
