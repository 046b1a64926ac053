#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUILayoutCellGroup.h"
#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/InternalCalls/EventCalls.h"
#include "managed/engine/RectOffset.h"
#include "managed/engine/SliderHandler.h"

namespace
{
using TessalyEngine::GUILayoutCell;
using TessalyEngine::GUILayoutCellGroup;
using ManagedStyle = TessalyEngine::GUIStyle;

class GUILayoutApi : public EngineApiTest
{
};

// A child cell of fixed width, or one that stretches from that width.
GUILayoutCell* Cell(float width, int32_t stretch = 0, ManagedStyle* style = nullptr)
{
    GUILayoutCell* cell = pravix::NewObject<GUILayoutCell>(style);
    cell->minimumWidth = width;
    cell->maximumWidth = width;
    cell->widthStretch = stretch;
    return cell;
}

// A row under the empty style whose width calculation left these values.
GUILayoutCellGroup* Row(const std::vector<GUILayoutCell*>& cells, float spacing, float minWidth, float maxWidth,
                        int32_t totalStretch)
{
    GUILayoutCellGroup* row = pravix::NewObject<GUILayoutCellGroup>();
    row->isVertical = false;
    for (GUILayoutCell* cell : cells)
        row->children->Add(cell);
    row->childSpacing = spacing;
    row->childrenMinWidth = minWidth;
    row->childrenMaxWidth = maxWidth;
    row->totalWidthStretch = totalStretch;
    return row;
}

std::string Placed(GUILayoutCellGroup* group)
{
    std::string placed;
    for (int32_t i = 0; i < group->children->Count(); i++)
    {
        const TessalyEngine::Rect& r = (*group->children)[i]->placedRect;
        placed += (i != 0 ? " " : "") + std::to_string(static_cast<int>(r.x)) + "+" +
                  std::to_string(static_cast<int>(r.width));
    }
    return placed;
}

// A style with the padding and margin given (left, right).
ManagedStyle* StyleWith(int32_t paddingLeft, int32_t paddingRight, int32_t marginLeft = 0, int32_t marginRight = 0)
{
    ManagedStyle* style = pravix::NewObject<ManagedStyle>();
    style->GetPadding()->SetLeft(paddingLeft);
    style->GetPadding()->SetRight(paddingRight);
    style->GetMargin()->SetLeft(marginLeft);
    style->GetMargin()->SetRight(marginRight);
    return style;
}
} // namespace

// A row shares its width between its children's minimum and maximum, gives what is left over to the
// stretching ones by their share, and rounds each placement half to even.
TEST_F(GUILayoutApi, ARowSharesItsWidthOutBetweenItsChildren)
{
    struct Case
    {
        const char* name;
        std::function<GUILayoutCellGroup*()> row;
        float x;
        float width;
        const char* placed;
    };
    const Case cases[] = {
        {"three fixed",
         [] {
             return Row({Cell(10), Cell(10), Cell(10)}, 2, 34, 34, 0);
         },
         5, 40, "5+10 17+10 29+10"},
        {"the middle one stretching",
         [] {
             return Row({Cell(10), Cell(10, 1), Cell(10)}, 2, 34, 34, 1);
         },
         5, 40, "5+10 17+12 31+10"},
        {"halfway between minimum and maximum",
         []
         {
             GUILayoutCell* a = Cell(10);
             a->maximumWidth = 20;
             return Row({a, Cell(10)}, 0, 20, 30, 0);
         },
         0, 25, "0+15 15+10"},
        {"rounding 2.5 down and 3.5 up",
         [] {
             return Row({Cell(2.5f), Cell(1), Cell(1)}, 0, 4.5f, 4.5f, 0);
         },
         0, 4.5f, "0+2 2+1 4+1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GUILayoutCellGroup* row = c.row();
        row->PlaceHorizontally(c.x, c.width);
        EXPECT_EQ(c.placed, Placed(row));
        EXPECT_EQ(c.x, row->placedRect.x);
        EXPECT_EQ(c.width, row->placedRect.width);
    }
}

// Between two children the larger of the right and the left margin; a row's outer margins meet its
// padding; a spacer takes no margin and leaves the next child the first.
TEST_F(GUILayoutApi, RowMarginsCollapseAndSpacersTakeNone)
{
    ManagedStyle* margins = StyleWith(0, 0, 3, 5);
    GUILayoutCellGroup* row = Row({Cell(10, 0, margins), Cell(10, 0, margins)}, 0, 20, 20, 0);
    row->PlaceHorizontally(0, 100);
    EXPECT_EQ("0+10 15+10", Placed(row)) << "the first child's left margin is not kept under the empty style";

    GUILayoutCellGroup* padded = Row({Cell(10, 0, margins), Cell(10, 0, margins)}, 0, 20, 20, 0);
    padded->cellStyle = StyleWith(4, 4);
    padded->PlaceHorizontally(0, 100);
    EXPECT_EQ("4+10 19+10", Placed(padded)) << "padding 4 against margin 3";
    padded->cellStyle = StyleWith(1, 1);
    padded->PlaceHorizontally(0, 100);
    EXPECT_EQ("3+10 18+10", Placed(padded)) << "margin 3 against padding 1";

    GUILayoutCell* spacer = Cell(6, 0, TessalyEngine::GUILayoutUtility::GetSpacerStyle());
    GUILayoutCellGroup* spaced = Row({spacer, Cell(10, 0, margins)}, 0, 16, 16, 0);
    spaced->PlaceHorizontally(0, 100);
    EXPECT_EQ("0+6 6+10", Placed(spaced));
    EXPECT_FALSE(TessalyEngine::GUILayoutUtility::GetSpacerStyle()->GetStretchWidth());
}

// A column gives each child the width inside the larger of its margin and the padding, clamped to the
// child's own range unless it stretches; under the empty style the group's own margins widen it.
TEST_F(GUILayoutApi, AColumnSpansItsWidthInsideItsPaddingOrItsMargins)
{
    GUILayoutCellGroup* column = pravix::NewObject<GUILayoutCellGroup>();
    column->cellStyle = StyleWith(4, 2);
    GUILayoutCell* fixed = Cell(10, 0, StyleWith(0, 0, 6, 1));
    fixed->maximumWidth = 500;
    GUILayoutCell* stretching = Cell(10, 1);
    GUILayoutCell* narrow = Cell(10);
    column->children->Add(fixed);
    column->children->Add(stretching);
    column->children->Add(narrow);
    column->PlaceHorizontally(20, 50);
    EXPECT_EQ("26+42 24+44 24+10", Placed(column));

    column->placesAtOrigin = true;
    column->PlaceHorizontally(20, 50);
    EXPECT_EQ("6+42 4+44 4+10", Placed(column));

    // Under the empty style the group's own margins come back: a group of margin (2, 3) at x 20.
    struct MarginedGroup : GUILayoutCellGroup
    {
        TessalyEngine::RectOffset* GetMargin() override { return margin; }
        TessalyEngine::RectOffset* margin = StyleWith(0, 0, 2, 3)->GetMargin();
    };
    MarginedGroup* bare = pravix::NewObject<MarginedGroup>();
    bare->children->Add(Cell(10, 1, StyleWith(0, 0, 1, 1)));
    bare->PlaceHorizontally(20, 50);
    EXPECT_EQ("19+53", Placed(bare));
}

// A null style or child raises the null reference; children placed before it keep their places.
TEST_F(GUILayoutApi, AMissingStyleOrChildRaisesTheNullReference)
{
    GUILayoutCellGroup* row = Row({Cell(10), Cell(10)}, 0, 20, 20, 0);
    row->children->Add(nullptr);
    const auto place = [&]
    {
        return ManagedOutcome(
            [&]
            {
                row->PlaceHorizontally(7, 40);
                return std::string("returned");
            });
    };
    EXPECT_EQ(0u, place().rfind("NullReferenceException", 0)) << place();
    EXPECT_EQ(17.0f, (*row->children)[1]->placedRect.x);
    row->cellStyle = nullptr;
    EXPECT_EQ(0u, place().rfind("NullReferenceException", 0)) << place();
}

// The default constructors make fresh native records; the slider handler keeps what it was given.
TEST_F(GUILayoutApi, ConstructorsMakeTheirRecordsAndStoreTheirArguments)
{
    TessalyEngine::Event* event = pravix::NewObject<TessalyEngine::Event>();
    EXPECT_EQ(11, TessalyEngine::InternalCalls::EventGetRawType(event));
    TessalyEngine::RectOffset* offset = pravix::NewObject<TessalyEngine::RectOffset>();
    EXPECT_EQ(nullptr, offset->m_SourceStyle.Get());
    EXPECT_EQ(0, offset->GetLeft() + offset->GetRight() + offset->GetTop() + offset->GetBottom());

    ManagedStyle* track = pravix::NewObject<ManagedStyle>();
    ManagedStyle* thumb = pravix::NewObject<ManagedStyle>();
    const TessalyEngine::SliderHandler slider(TessalyEngine::Rect(1, 2, 3, 4), 0.5f, 0.25f, -1.0f, 2.0f, track, thumb,
                                              true, 42);
    EXPECT_EQ(3.0f, slider.controlRect.width);
    EXPECT_EQ(0.5f, slider.value);
    EXPECT_EQ(0.25f, slider.thumbSize);
    EXPECT_EQ(-1.0f, slider.rangeStart);
    EXPECT_EQ(2.0f, slider.rangeEnd);
    EXPECT_EQ(track, slider.slider.Get());
    EXPECT_EQ(thumb, slider.thumbStyle.Get());
    EXPECT_TRUE(slider.isHorizontal);
    EXPECT_EQ(42, slider.controlId);
}
