#pragma once
#include <cstdint>

#include "managed/engine/Vector2.h"
#include "managed/game/uitoolkit/widgets/KiteWidgetContainer.h"

namespace Game
{
// Lays its active children out in a grid, in child order: left to right, a new row every `columns`
// children (all in one row when 0), top to bottom. Each column is as wide as its widest child and each
// row as tall as its tallest, with `padding` on every side of a cell. It lays out when asked and then
// rests disabled.
class KiteTable : public KiteWidgetContainer
{
    PRAVIX_OBJECT(KiteTable, KiteWidgetContainer)
public:
    KiteTable() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    // With true, lays out at the next update.
    void RequestReposition(bool now);
    // Lays the children out now.
    void Reposition();

    PRAVIX_FIELD(columns, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(padding, pravix::kFieldPublic, TessalyEngine::Vector2);
    PRAVIX_FIELD(hideInactive, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(repositionNow, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
