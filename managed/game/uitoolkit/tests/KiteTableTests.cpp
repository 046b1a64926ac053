#include <gtest/gtest.h>

#include <array>

#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteTable.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

class KiteTableTest : public UiToolkitTest
{
protected:
    KiteWidget* Cell(const char* name, int32_t width, int32_t height)
    {
        auto* widget = MakeWith<KiteWidget>(name, table->GetGameObject());
        widget->SetDimensions(width, height);
        return widget;
    }
    static std::array<float, 3> At(KiteWidget* widget)
    {
        const Vector3 p = widget->GetTransform()->GetLocalPosition();
        return {p.x, p.y, p.z};
    }

    KiteTable* table = MakeWith<KiteTable>("table");
};

TEST_F(KiteTableTest, ChildrenFillRowsOfColumnsSizedByTheirLargestCells)
{
    table->columns = 2;
    table->padding = TessalyEngine::Vector2(1.0f, 2.0f);
    KiteWidget* a = Cell("a", 10, 20);
    KiteWidget* b = Cell("b", 30, 10);
    KiteWidget* hidden = Cell("hidden", 50, 50);
    hidden->GetGameObject()->SetActive(false);
    KiteWidget* c = Cell("c", 20, 6);
    hidden->GetTransform()->SetLocalPosition(Vector3(7.0f, 7.0f, 0.0f));

    table->Reposition();
    // Centre pivots: a cell's top-left corner sits at its column's left and its row's top, inside the
    // padding; the first column is as wide as c, the first row as tall as a.
    EXPECT_EQ(At(a), (std::array<float, 3>{6.0f, -12.0f, 0.0f}));
    EXPECT_EQ(At(b), (std::array<float, 3>{22.0f + 15.0f + 1.0f, -7.0f, 0.0f}));
    EXPECT_EQ(At(c), (std::array<float, 3>{11.0f, -24.0f - 2.0f - 3.0f, 0.0f}));
    EXPECT_EQ(At(hidden), (std::array<float, 3>{7.0f, 7.0f, 0.0f}));
}

TEST_F(KiteTableTest, ARequestedRepositionEnablesTheTableForOneLayout)
{
    KiteWidget* a = Cell("a", 10, 10);
    table->Start();
    EXPECT_FALSE(table->GetEnabled());
    EXPECT_EQ(At(a), (std::array<float, 3>{5.0f, -5.0f, 0.0f}));

    table->RequestReposition(false);
    EXPECT_FALSE(table->GetEnabled());
    a->GetTransform()->SetLocalPosition(Vector3());
    table->RequestReposition(true);
    EXPECT_TRUE(table->GetEnabled());
    EXPECT_TRUE(table->repositionNow);
    table->Update();
    EXPECT_EQ(At(a), (std::array<float, 3>{5.0f, -5.0f, 0.0f}));
    EXPECT_FALSE(table->repositionNow);
    EXPECT_FALSE(table->GetEnabled());
}
} // namespace
} // namespace Game
