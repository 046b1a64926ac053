#pragma once
#include <cstdint>

#include "managed/game/uitoolkit/tweens/KiteTweenWidgetSize.h"

namespace Game
{
// Sizes the height of the widget on its object.
class KiteTweenHeight : public KiteTweenWidgetSize<KiteTweenHeight, &KiteWidget::GetHeight, &KiteWidget::SetHeight>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenHeight, KiteTweenBase, KiteTweenWidgetSize)
public:
    KiteTweenHeight() = default;

    [[deprecated("Use 'value' instead")]] int32_t GetHeight() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetHeight(int32_t value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, int32_t) = 100;
    PRAVIX_FIELD(to, pravix::kFieldPublic, int32_t) = 100;
    PRAVIX_FIELD(updateTable, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
