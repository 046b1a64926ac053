#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"
#include "managed/game/uitoolkit/widgets/KiteWidgetContainer.h"

namespace Game
{
class KitePanel;

// Lays its children out in cells of a fixed size: in rows, in columns, or snapped to the nearest cell;
// sorted when asked, the block aligned to a pivot, moved with springs when animated, kept inside its
// panel when asked. It arranges at start and when enabled or asked, then rests disabled.
class KiteGrid : public KiteWidgetContainer
{
    PRAVIX_OBJECT(KiteGrid, KiteWidgetContainer)
public:
    enum Arrangement : int32_t
    {
        kRows = 0,
        kColumns = 1,
        kSnapToCells = 2,
    };

    enum Sorting : int32_t
    {
        kNoSorting = 0,
        kByName = 1,
        kByX = 2,
        kByY = 3,
        kCustomSorting = 4,
    };

    using ArrangeCallback = pravix::Delegate<void()>;
    using Comparison = pravix::Delegate<int32_t(TessalyEngine::Transform*, TessalyEngine::Transform*)>;
    using TransformList = pravix::List<pravix::Ref<TessalyEngine::Transform>>;

    KiteGrid() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    // With true, arranges at the next update.
    void RequestArrange(bool now);
    // The children to lay out, in their order.
    TransformList* CollectChildren();
    TessalyEngine::Transform* ChildAt(int32_t index);
    int32_t IndexOfChild(TessalyEngine::Transform* child);
    // Moves the transform under the grid, keeping where it is in the world, and lays out again.
    void AdoptChild(TessalyEngine::Transform* child);
    // Lays out again without the transform, which keeps its parent; false when it was not laid out.
    bool ReleaseChild(TessalyEngine::Transform* child);
    void KeepInPanel();

    virtual void Setup();
    // The order of the custom sorting when no comparison is set; the default keeps the order.
    virtual void CustomOrder(TransformList*) {}
    virtual void Arrange();
    virtual void PlaceChildren(TransformList* children);

    // Names by ordinal comparison, x from left to right, y from top to bottom.
    static int32_t CompareNames(TessalyEngine::Transform* a, TessalyEngine::Transform* b);
    static int32_t CompareX(TessalyEngine::Transform* a, TessalyEngine::Transform* b);
    static int32_t CompareY(TessalyEngine::Transform* a, TessalyEngine::Transform* b);

    PRAVIX_FIELD(arrangement, pravix::kFieldPublic, Arrangement) = kRows;
    PRAVIX_FIELD(sorting, pravix::kFieldPublic, Sorting) = kNoSorting;
    PRAVIX_FIELD(pivot, pravix::kFieldPublic, KitePivot) = KitePivot::kTopLeft;
    // Cells per row or column; 0 or less is one unbroken line.
    PRAVIX_FIELD(maxPerLine, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(cellWidth, pravix::kFieldPublic, float) = 200.0f;
    PRAVIX_FIELD(cellHeight, pravix::kFieldPublic, float) = 200.0f;
    PRAVIX_FIELD(animateSmoothly, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(hideInactive, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(keepWithinPanel, pravix::kFieldPublic, bool) = false;
    pravix::Ref<ArrangeCallback> onReposition;
    pravix::Ref<Comparison> onCustomSort;
    // Older data's way of asking for sorting by name.
    PRAVIX_FIELD(sorted, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(repositionNow, pravix::kFieldPublic, bool) = false;

protected:
    pravix::Ref<KitePanel> m_Panel;
    bool m_Initialized = false;
};
} // namespace Game

PRAVIX_ENUM(Game::KiteGrid::Arrangement)
PRAVIX_ENUM(Game::KiteGrid::Sorting)
