#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"
#include "managed/game/uitoolkit/widgets/KiteGrid.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

class KiteGridTest : public UiToolkitTest
{
protected:
    KiteGridTest()
    {
        grid = MakeWith<KiteGrid>("grid");
        grid->cellWidth = 100.0f;
        grid->cellHeight = 50.0f;
    }

    std::vector<GameObject*> Children(std::initializer_list<const char*> names)
    {
        std::vector<GameObject*> children;
        for (const char* name : names)
            children.push_back(Make(name, grid->GetGameObject()));
        return children;
    }

    static std::array<float, 2> At(GameObject* child)
    {
        const Vector3 p = child->GetTransform()->GetLocalPosition();
        return {p.x, p.y};
    }

    KiteGrid* grid = nullptr;
};

TEST_F(KiteGridTest, RowsFillLinesOfTheirLengthAndAPivotMovesTheWholeBlock)
{
    grid->maxPerLine = 3;
    std::vector<GameObject*> c = Children({"a", "b", "c", "d", "e"});
    grid->Arrange();
    const std::array<float, 2> expected[] = {{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}};
    for (size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(At(c[i]), expected[i]) << i;

    grid->pivot = KitePivot::kCenter;
    grid->Arrange();
    for (size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(At(c[i]), (std::array<float, 2>{expected[i][0] - 100.0f, expected[i][1] + 25.0f})) << i;

    // A bottom-left pivot puts the block's lowest row on the origin.
    grid->pivot = KitePivot::kBottomLeft;
    grid->Arrange();
    EXPECT_EQ(At(c[3]), (std::array<float, 2>{0.0f, 0.0f}));
    EXPECT_EQ(At(c[0]), (std::array<float, 2>{0.0f, 50.0f}));
}

TEST_F(KiteGridTest, ColumnsSortingAndSnapping)
{
    std::vector<GameObject*> c = Children({"b", "c", "a"});
    grid->arrangement = KiteGrid::kColumns;
    grid->sorting = KiteGrid::kByName;
    grid->Arrange();
    EXPECT_EQ(At(c[2]), (std::array<float, 2>{0.0f, 0.0f}));
    EXPECT_EQ(At(c[0]), (std::array<float, 2>{0.0f, -50.0f}));
    EXPECT_EQ(At(c[1]), (std::array<float, 2>{0.0f, -100.0f}));
    EXPECT_EQ(grid->IndexOfChild(c[2]->GetTransform()), 0);
    EXPECT_EQ(grid->ChildAt(3), nullptr);

    // Names go in the culture's order, blind to case first: a, apple, Apple, b, Banana, c (by code
    // "Apple" and "Banana" would come first).
    std::vector<GameObject*> named = Children({"Banana", "Apple", "apple"});
    grid->Arrange();
    EXPECT_EQ(grid->IndexOfChild(named[2]->GetTransform()), 1);
    EXPECT_EQ(grid->IndexOfChild(named[1]->GetTransform()), 2);
    EXPECT_EQ(grid->IndexOfChild(named[0]->GetTransform()), 4);
    for (GameObject* child : named)
        TessalyEngine::Object::DestroyImmediate(child);

    grid->arrangement = KiteGrid::kSnapToCells;
    c[0]->GetTransform()->SetLocalPosition(Vector3(149.0f, -76.0f, 3.0f));
    grid->Arrange();
    const Vector3 snapped = c[0]->GetTransform()->GetLocalPosition();
    EXPECT_EQ(snapped.x, 100.0f);
    EXPECT_EQ(snapped.y, -100.0f);
    EXPECT_EQ(snapped.z, 3.0f);
}

TEST_F(KiteGridTest, StartArrangesOnceAndARequestArrangesAgainAtTheNextUpdate)
{
    std::vector<GameObject*> c = Children({"a", "b"});
    int arranged = 0;
    grid->onReposition = KiteGrid::ArrangeCallback::Create([&] { ++arranged; });
    grid->Start();
    EXPECT_FALSE(grid->GetEnabled());
    EXPECT_EQ(At(c[1]), (std::array<float, 2>{100.0f, 0.0f}));
    grid->RequestArrange(true);
    EXPECT_TRUE(grid->GetEnabled());
    EXPECT_TRUE(grid->repositionNow);
    grid->Update();
    EXPECT_FALSE(grid->repositionNow);
    EXPECT_FALSE(grid->GetEnabled());
    EXPECT_EQ(arranged, 2);

    // A released child keeps its place and parent; the others close up.
    EXPECT_TRUE(grid->ReleaseChild(c[0]->GetTransform()));
    EXPECT_EQ(At(c[1]), (std::array<float, 2>{0.0f, 0.0f}));
    EXPECT_FALSE(grid->ReleaseChild(Make("stranger")->GetTransform()));
}
TEST_F(KiteGridTest, ColumnsOfThreeAndSnappingToLargeCells)
{
    grid->maxPerLine = 3;
    grid->arrangement = KiteGrid::kColumns;
    std::vector<GameObject*> c = Children({"a", "b", "c", "d", "e"});
    grid->Arrange();
    const std::array<float, 2> expected[] = {{0, 0}, {0, -50}, {0, -100}, {100, 0}, {100, -50}};
    for (size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(At(c[i]), expected[i]) << i;

    grid->arrangement = KiteGrid::kSnapToCells;
    grid->cellWidth = 200.0f;
    grid->cellHeight = 200.0f;
    c[0]->GetTransform()->SetLocalPosition(Vector3(250.0f, -299.0f, 0.0f));
    c[1]->GetTransform()->SetLocalPosition(Vector3(300.0f, 100.0f, 0.0f));
    grid->Arrange();
    EXPECT_EQ(At(c[0]), (std::array<float, 2>{200.0f, -200.0f}));
    EXPECT_EQ(At(c[1]), (std::array<float, 2>{400.0f, 0.0f}));
}

TEST_F(KiteGridTest, TheFirstArrangementNeverAnimates)
{
    std::vector<GameObject*> c = Children({"a", "b"});
    grid->animateSmoothly = true;
    grid->Start();
    EXPECT_EQ(At(c[1]), (std::array<float, 2>{100.0f, 0.0f}));
    EXPECT_EQ(c[1]->GetComponent<KiteSpringPosition>(), nullptr);
    EXPECT_TRUE(grid->animateSmoothly);
}
} // namespace
} // namespace Game
