#include "managed/game/uitoolkit/widgets/KiteTable.h"

#include <cstdint>
#include <vector>

#include "managed/engine/Bounds.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"

GAME_CLASS(KiteTable, Game::KiteWidgetContainer) {}

namespace Game
{
using TessalyEngine::Bounds;
using TessalyEngine::Mathf;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

void KiteTable::Start()
{
    Reposition();
    SetEnabled(false);
}

void KiteTable::Update()
{
    if (repositionNow)
    {
        repositionNow = false;
        Reposition();
    }
    SetEnabled(false);
}

void KiteTable::RequestReposition(bool now)
{
    if (!now)
        return;
    repositionNow = true;
    SetEnabled(true);
}

void KiteTable::Reposition()
{
    Transform* table = GetTransform();
    // Visits the laid-out children with their place in the order and their widgets' bounds.
    auto forEachCell = [this, table](auto&& visit)
    {
        const int32_t childCount = table->GetChildCount();
        size_t index = 0;
        for (int32_t i = 0; i < childCount; ++i)
        {
            Transform* child = table->GetChild(i);
            if (hideInactive && !child->GetGameObject()->GetActiveInHierarchy())
                continue;
            visit(index++, child, KiteMath::RelativeWidgetBounds(child, child));
        }
        return index;
    };
    std::vector<float> widths;
    std::vector<float> heights;
    const size_t perRow = columns > 0 ? static_cast<size_t>(columns) : SIZE_MAX;
    forEachCell(
        [&](size_t index, Transform*, const Bounds& bounds)
        {
            const size_t column = index % perRow;
            const size_t row = index / perRow;
            if (widths.size() < column + 1)
                widths.resize(column + 1, 0.0f);
            if (heights.size() < row + 1)
                heights.resize(row + 1, 0.0f);
            widths[column] = Mathf::MaxOf(bounds.GetSize().x, widths[column]);
            heights[row] = Mathf::MaxOf(bounds.GetSize().y, heights[row]);
        });
    std::vector<float> lefts(widths.size(), 0.0f);
    for (size_t column = 1; column < widths.size(); ++column)
        lefts[column] = lefts[column - 1] + widths[column - 1] + 2.0f * padding.x;
    std::vector<float> tops(heights.size(), 0.0f);
    for (size_t row = 1; row < heights.size(); ++row)
        tops[row] = tops[row - 1] - heights[row - 1] - 2.0f * padding.y;
    forEachCell(
        [&](size_t index, Transform* child, const Bounds& bounds)
        {
            const float left = lefts[index % perRow];
            const float top = tops[index / perRow];
            const float z = child->GetLocalPosition().z;
            child->SetLocalPosition(
                Vector3(left + padding.x - bounds.GetMin().x, top - padding.y - bounds.GetMax().y, z));
        });
}
} // namespace Game
