#pragma once
#include <cstdint>

#include "managed/engine/Serialization.h"
#include "managed/ui/layout/LayoutGroupBase.h"

namespace TessalyEngine::UI
{
// Bit 0: fill from the right; bit 1: fill from the bottom.
enum class GridStartCorner : int32_t
{
    UpperLeft = 0,
    UpperRight = 1,
    LowerLeft = 2,
    LowerRight = 3,
};

// Which way the cells fill first.
enum class GridStartAxis : int32_t
{
    Horizontal = 0,
    Vertical = 1,
};

enum class GridConstraint : int32_t
{
    Flexible = 0,
    FixedColumnCount = 1,
    FixedRowCount = 2,
};

// Children in cells of one size, filled row by row or column by column from a corner.
class GridLayoutGroup : public LayoutGroupBase
{
    PRAVIX_OBJECT(GridLayoutGroup, LayoutGroupBase)
public:
    GridLayoutGroup() = default;

    GridStartCorner GetStartCorner() const { return m_StartCorner; }
    void SetStartCorner(GridStartCorner corner) { SetProperty(m_StartCorner, corner); }
    GridStartAxis GetStartAxis() const { return m_StartAxis; }
    void SetStartAxis(GridStartAxis axis) { SetProperty(m_StartAxis, axis); }
    Vector2 GetCellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 size) { SetProperty(m_CellSize, size); }
    Vector2 GetSpacing() const { return m_Spacing; }
    void SetSpacing(Vector2 spacing) { SetProperty(m_Spacing, spacing); }
    GridConstraint GetConstraint() const { return m_Constraint; }
    void SetConstraint(GridConstraint constraint) { SetProperty(m_Constraint, constraint); }
    int32_t GetConstraintCount() const { return m_ConstraintCount; }
    // Never below 1.
    void SetConstraintCount(int32_t count) { SetProperty(m_ConstraintCount, count < 1 ? 1 : count); }

    void CalculateHorizontal() override;
    void CalculateVertical() override;
    void ApplyHorizontal() override { SetCellsAlongAxis(0); }
    void ApplyVertical() override { SetCellsAlongAxis(1); }
    // The horizontal pass sizes the cells; the vertical one places them on both axes.
    void SetCellsAlongAxis(int32_t axis);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD(m_StartCorner, pravix::kFieldFamily, GridStartCorner) = GridStartCorner::UpperLeft;
    SERIALIZED_FIELD(m_StartAxis, pravix::kFieldFamily, GridStartAxis) = GridStartAxis::Horizontal;
    SERIALIZED_FIELD(m_CellSize, pravix::kFieldFamily, Vector2) = Vector2(100.0f, 100.0f);
    SERIALIZED_FIELD(m_Spacing, pravix::kFieldFamily, Vector2);
    SERIALIZED_FIELD(m_Constraint, pravix::kFieldFamily, GridConstraint) = GridConstraint::Flexible;
    SERIALIZED_FIELD(m_ConstraintCount, pravix::kFieldFamily, int32_t) = 2;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::GridStartCorner)
PRAVIX_ENUM(TessalyEngine::UI::GridStartAxis)
PRAVIX_ENUM(TessalyEngine::UI::GridConstraint)
