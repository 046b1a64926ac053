#include "managed/ui/layout/GridLayoutGroup.h"

#include <cmath>
#include <limits>

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::GridStartCorner, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "GridStartCorner")
{
    using TessalyEngine::UI::GridStartCorner;
    c.Literal("UpperLeft", GridStartCorner::UpperLeft);
    c.Literal("UpperRight", GridStartCorner::UpperRight);
    c.Literal("LowerLeft", GridStartCorner::LowerLeft);
    c.Literal("LowerRight", GridStartCorner::LowerRight);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::GridStartAxis, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "GridStartAxis")
{
    c.Literal("Horizontal", TessalyEngine::UI::GridStartAxis::Horizontal);
    c.Literal("Vertical", TessalyEngine::UI::GridStartAxis::Vertical);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::GridConstraint, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "GridConstraint")
{
    using TessalyEngine::UI::GridConstraint;
    c.Literal("Flexible", GridConstraint::Flexible);
    c.Literal("FixedColumnCount", GridConstraint::FixedColumnCount);
    c.Literal("FixedRowCount", GridConstraint::FixedRowCount);
}
UI_CLASS(GridLayoutGroup, TessalyEngine::UI::LayoutGroupBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Layout/Grid Layout Group", 152);
}

namespace TessalyEngine::UI
{
namespace
{
// The 0.001 keeps an exact multiple exact: 6 children in 3 columns are 2 rows, not 3.
int32_t LinesFor(int32_t count, int32_t perLine)
{
    return Mathf::CeilToInteger(static_cast<float>(count) / static_cast<float>(perLine) - 0.001f);
}

int32_t CellsThatFit(float size, float padding, float cell, float spacing)
{
    return Mathf::MaxOf(1, Mathf::FloorToInteger((size - padding + spacing + 0.001f) / (cell + spacing)));
}
} // namespace

void GridLayoutGroup::CalculateHorizontal()
{
    LayoutGroupBase::CalculateHorizontal();
    const int32_t count = GetRectChildren()->Count();
    int32_t minColumns = 1, preferredColumns = 1;
    if (m_Constraint == GridConstraint::FixedColumnCount)
        minColumns = preferredColumns = m_ConstraintCount;
    else if (m_Constraint == GridConstraint::FixedRowCount)
        minColumns = preferredColumns = LinesFor(count, m_ConstraintCount);
    else
        preferredColumns = Mathf::CeilToInteger(std::sqrt(static_cast<float>(count)));
    const float padding = static_cast<float>(m_Padding->GetHorizontal());
    const float step = m_CellSize.x + m_Spacing.x;
    SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - m_Spacing.x,
                          padding + step * static_cast<float>(preferredColumns) - m_Spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateVertical()
{
    const int32_t count = GetRectChildren()->Count();
    int32_t rows = 0;
    if (m_Constraint == GridConstraint::FixedColumnCount)
        rows = LinesFor(count, m_ConstraintCount);
    else if (m_Constraint == GridConstraint::FixedRowCount)
        rows = m_ConstraintCount;
    else
    {
        const float width = GetRectTransform()->GetRect().width;
        const int32_t columns =
            CellsThatFit(width, static_cast<float>(m_Padding->GetHorizontal()), m_CellSize.x, m_Spacing.x);
        rows = Mathf::CeilToInteger(static_cast<float>(count) / static_cast<float>(columns));
    }
    const float size = static_cast<float>(m_Padding->GetVertical()) +
                       (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y;
    SetLayoutInputForAxis(size, size, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int32_t axis)
{
    ChildList* children = GetRectChildren();
    const int32_t count = children->Count();
    if (axis == 0)
    {
        for (int32_t i = 0; i < count; i++)
        {
            RectTransform* child = (*children)[i];
            child->SetAnchorMin(Vector2(0.0f, 1.0f));
            child->SetAnchorMax(Vector2(0.0f, 1.0f));
            child->SetSizeDelta(m_CellSize);
        }
        return;
    }

    const Rect own = GetRectTransform()->GetRect();
    int32_t countX = 1, countY = 1;
    if (m_Constraint == GridConstraint::FixedColumnCount)
    {
        countX = m_ConstraintCount;
        countY = LinesFor(count, countX);
    }
    else if (m_Constraint == GridConstraint::FixedRowCount)
    {
        countY = m_ConstraintCount;
        countX = LinesFor(count, countY);
    }
    else
    {
        countX =
            m_CellSize.x + m_Spacing.x <= 0.0f
                ? std::numeric_limits<int32_t>::max()
                : CellsThatFit(own.width, static_cast<float>(m_Padding->GetHorizontal()), m_CellSize.x, m_Spacing.x);
        countY =
            m_CellSize.y + m_Spacing.y <= 0.0f
                ? std::numeric_limits<int32_t>::max()
                : CellsThatFit(own.height, static_cast<float>(m_Padding->GetVertical()), m_CellSize.y, m_Spacing.y);
    }

    const int32_t cornerX = static_cast<int32_t>(m_StartCorner) % 2;
    const int32_t cornerY = static_cast<int32_t>(m_StartCorner) / 2;
    int32_t perMain = 0, actualX = 0, actualY = 0;
    if (m_StartAxis == GridStartAxis::Horizontal)
    {
        perMain = countX;
        actualX = Mathf::ClampRange(countX, 1, count);
        actualY =
            Mathf::ClampRange(countY, 1, Mathf::CeilToInteger(static_cast<float>(count) / static_cast<float>(perMain)));
    }
    else
    {
        perMain = countY;
        actualY = Mathf::ClampRange(countY, 1, count);
        actualX =
            Mathf::ClampRange(countX, 1, Mathf::CeilToInteger(static_cast<float>(count) / static_cast<float>(perMain)));
    }

    const Vector2 required(static_cast<float>(actualX) * m_CellSize.x + static_cast<float>(actualX - 1) * m_Spacing.x,
                           static_cast<float>(actualY) * m_CellSize.y + static_cast<float>(actualY - 1) * m_Spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int32_t i = 0; i < count; i++)
    {
        int32_t px = 0, py = 0;
        if (m_StartAxis == GridStartAxis::Horizontal)
        {
            px = i % perMain;
            py = i / perMain;
        }
        else
        {
            px = i / perMain;
            py = i % perMain;
        }
        if (cornerX == 1)
            px = actualX - 1 - px;
        if (cornerY == 1)
            py = actualY - 1 - py;
        RectTransform* child = (*children)[i];
        SetChildAlongAxis(child, 0, start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(px), m_CellSize.x);
        SetChildAlongAxis(child, 1, start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(py), m_CellSize.y);
    }
}
} // namespace TessalyEngine::UI
