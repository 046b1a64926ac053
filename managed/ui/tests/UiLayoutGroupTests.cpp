#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/Canvas.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/layout/GridLayoutGroup.h"
#include "managed/ui/layout/LayoutElement.h"
#include "managed/ui/layout/LayoutFitters.h"
#include "managed/ui/layout/LayoutQueries.h"
#include "managed/ui/layout/LayoutRebuilder.h"
#include "managed/ui/layout/LinearLayoutGroup.h"
#include "managed/ui/tests/LayoutProbes.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
// Widens its parent group's spacing to 20 from inside the layout pass that sizes it.
class SpacingChanger : public PravixBehaviour, public SelfLayoutDriver
{
    PRAVIX_OBJECT(SpacingChanger, PravixBehaviour)
public:
    SpacingChanger() = default;
    void ApplyHorizontal() override
    {
        GetTransform()->GetParent()->GetGameObject()->GetComponent<HorizontalLayoutGroup>()->SetSpacing(20.0f);
    }
    void ApplyVertical() override {}
};
} // namespace TessalyEngine::UI::testing

PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::SpacingChanger, TessalyEngine::PravixBehaviour, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "SpacingChanger")
{
    c.Implements<TessalyEngine::UI::SelfLayoutDriver>();
    c.Implements<TessalyEngine::UI::LayoutDriver>();
}

namespace TessalyEngine::UI::testing
{
namespace
{
// A rectangle as the group placed it: its left and top insets from the parent's left and top edges, then
// its size.
using Placement = std::vector<float>;

class UiLayoutGroupTest : public UiTest
{
protected:
    RectTransform* Box(const char* name, Vector2 size, RectTransform* parent = nullptr)
    {
        GameObject* object = Make(name, parent != nullptr ? parent->GetGameObject() : nullptr);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }
    // A child whose layout element reports the sizes on both axes.
    RectTransform* Child(RectTransform* parent, float min, float preferred, float flexible = -1.0f)
    {
        RectTransform* rect = Box("child", Vector2(10.0f, 10.0f), parent);
        auto* element = rect->GetGameObject()->AddComponent<LayoutElement>();
        element->SetMinWidth(min);
        element->SetPreferredWidth(preferred);
        element->SetFlexibleWidth(flexible);
        element->SetMinHeight(min);
        element->SetPreferredHeight(preferred);
        element->SetFlexibleHeight(flexible);
        return rect;
    }
    static Placement Placed(RectTransform* child)
    {
        const Vector2 position = child->GetAnchoredPosition(), size = child->GetSizeDelta(), pivot = child->GetPivot();
        return {position.x - pivot.x * size.x, -position.y - (1.0f - pivot.y) * size.y, size.x, size.y};
    }
    static RectOffset* Padding(int32_t left, int32_t right, int32_t top, int32_t bottom)
    {
        auto* padding = pravix::NewObject<RectOffset>();
        padding->SetLeft(left);
        padding->SetRight(right);
        padding->SetTop(top);
        padding->SetBottom(bottom);
        return padding;
    }
};

TEST_F(UiLayoutGroupTest, AnEmptyRowNeedsOnlyItsPadding)
{
    auto* group = Box("group", Vector2(100.0f, 100.0f))->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding(Padding(5, 7, 0, 0));
    group->SetSpacing(10.0f);
    group->CalculateHorizontal();
    EXPECT_EQ((std::vector<float>{group->GetMinWidth(), group->GetPreferredWidth(), group->GetFlexibleWidth()}),
              (std::vector<float>{12, 12, 0}))
        << "no spacing is taken off without children";
}

// Two children of min 50 and preferred 100, no padding or spacing, aligned to the upper centre.
TEST_F(UiLayoutGroupTest, ARowShrinksBetweenMinAndPreferredOrSharesTheRestByFlexibleSize)
{
    struct Case
    {
        float width;
        bool expand;
        Placement first, second;
    };
    const Case cases[] = {
        {300.0f, false, {50, 0, 100, 100}, {150, 0, 100, 100}},
        {150.0f, false, {0, 0, 75, 100}, {75, 0, 75, 100}},
        {300.0f, true, {0, 0, 150, 100}, {150, 0, 150, 100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << (c.expand ? " expanded" : ""));
        RectTransform* root = Box("row", Vector2(c.width, 100.0f));
        auto* group = root->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetChildAlignment(kTextAnchorUpperCenter);
        group->SetChildForceExpandWidth(c.expand);
        group->SetChildForceExpandHeight(false);
        RectTransform* first = Child(root, 50.0f, 100.0f);
        RectTransform* second = Child(root, 50.0f, 100.0f);
        LayoutRebuilder::RebuildNow(root);
        EXPECT_EQ(Placed(first), c.first);
        EXPECT_EQ(Placed(second), c.second);
    }
}

TEST_F(UiLayoutGroupTest, AcrossARowFlexibleChildrenStretchAndOthersClampAndAlignByRow)
{
    RectTransform* root = Box("row", Vector2(300.0f, 100.0f));
    auto* group = root->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetPadding(Padding(0, 0, 4, 6));
    group->SetChildAlignment(kTextAnchorMiddleLeft);
    RectTransform* stretched = Child(root, 20.0f, 40.0f, 1.0f);
    RectTransform* clamped = Child(root, 20.0f, 40.0f);
    LayoutRebuilder::RebuildNow(root);
    EXPECT_EQ(Placed(stretched)[3], 90.0f) << "the inner height";
    EXPECT_EQ(Placed(stretched)[1], 4.0f);
    // 40 of 90 inner, aligned to the middle: 4 + (100 - 50) × 0.5 = 29.
    EXPECT_EQ(Placed(clamped)[3], 40.0f);
    EXPECT_EQ(Placed(clamped)[1], 29.0f);
}

TEST_F(UiLayoutGroupTest, ExclusionsCountEvenDisabledAndInactiveChildrenAreSkipped)
{
    RectTransform* root = Box("row", Vector2(300.0f, 100.0f));
    auto* group = root->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    RectTransform* disabledExclusion = Child(root, 10.0f, 10.0f);
    auto* element = disabledExclusion->GetGameObject()->GetComponent<LayoutElement>();
    element->SetIgnoreLayout(true);
    element->SetEnabled(false);
    RectTransform* twoExclusions = Child(root, 10.0f, 10.0f);
    twoExclusions->GetGameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    twoExclusions->GetGameObject()->AddComponent<LayoutElement>();
    RectTransform* inactive = Child(root, 10.0f, 10.0f);
    inactive->GetGameObject()->SetActive(false);
    RectTransform* plain = Box("plain", Vector2(10.0f, 10.0f), root);

    group->CalculateHorizontal();
    LayoutGroupBase::ChildList* children = group->GetRectChildren();
    ASSERT_EQ(children->Count(), 2);
    EXPECT_EQ((*children)[0].Get(), twoExclusions) << "one exclusion that takes part is enough";
    EXPECT_EQ((*children)[1].Get(), plain);
}

TEST_F(UiLayoutGroupTest, GridSizesCountColumnsAndRowsAndStartCornersMirrorTheFill)
{
    RectTransform* root = Box("grid", Vector2(300.0f, 200.0f));
    auto* grid = root->GetGameObject()->AddComponent<GridLayoutGroup>();
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; i++)
        cells.push_back(Box("cell", Vector2(1.0f, 1.0f), root));
    grid->CalculateHorizontal();
    EXPECT_EQ((std::vector<float>{grid->GetMinWidth(), grid->GetPreferredWidth()}), (std::vector<float>{100, 300}))
        << "one column at least, ceil(√5) = 3 preferred";

    cells.push_back(Box("cell", Vector2(1.0f, 1.0f), root));
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetStartCorner(GridStartCorner::LowerRight);
    LayoutRebuilder::RebuildNow(root);
    EXPECT_EQ(grid->GetPreferredHeight(), 200.0f) << "six in three columns are two rows";
    EXPECT_EQ(Placed(cells[0]), (Placement{200, 100, 100, 100})) << "the first cell at the bottom right";
    EXPECT_EQ(Placed(cells[5]), (Placement{0, 0, 100, 100}));

    grid->SetConstraintCount(0);
    EXPECT_EQ(grid->GetConstraintCount(), 1);

    grid->SetConstraint(GridConstraint::Flexible);
    grid->SetStartCorner(GridStartCorner::UpperLeft);
    grid->SetCellSize(Vector2(10.0f, 10.0f));
    grid->SetSpacing(Vector2(-10.0f, 0.0f));
    LayoutRebuilder::RebuildNow(root);
    for (RectTransform* cell : cells)
        EXPECT_EQ(Placed(cell)[1], Placed(cells[0])[1]) << "with no room per cell every child shares one row";
}

TEST_F(UiLayoutGroupTest, ASettingChangedDuringTheLayoutPassTakesEffectInTheNextFramesLayout)
{
    world.EnableDelayedCalls();
    RectTransform* root = Box("row", Vector2(100.0f, 10.0f));
    auto* group = root->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    RectTransform* first = Child(root, 10.0f, 10.0f);
    first->GetGameObject()->AddComponent<SpacingChanger>();
    RectTransform* second = Child(root, 10.0f, 10.0f);
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(group->GetSpacing(), 20.0f);
    EXPECT_EQ(Placed(second)[0], 10.0f) << "placed with the spacing the pass began with";
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(Placed(second)[0], 10.0f) << "not marked again within the frame";

    world.AdvanceFrame(0.1);
    world.RunFrameDelayedCalls();
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(Placed(second)[0], 30.0f);
    EXPECT_EQ(Placed(first)[0], 0.0f);
}

// Only the root group answers its own rectangle's change: a nested one is sized by the group above it, and
// marking it would have that group undo a size set from elsewhere.
TEST_F(UiLayoutGroupTest, ANestedGroupIgnoresItsOwnRectanglesChangeWhereTheRootAnswersIt)
{
    RectTransform* root = Box("row", Vector2(200.0f, 50.0f));
    root->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* inner = Box("inner", Vector2(10.0f, 10.0f), root);
    inner->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    Child(inner, 10.0f, 10.0f);
    Canvas::SendWillRenderCanvases();
    ASSERT_EQ(Placed(inner), (Placement{0, 0, 200, 50}));

    inner->SetSizeDelta(Vector2(80.0f, 50.0f));
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(Placed(inner)[2], 80.0f) << "no rebuild was asked for";

    root->SetSizeDelta(Vector2(300.0f, 50.0f));
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(Placed(inner), (Placement{0, 0, 300, 50})) << "the root's change lays the row out again";
}

TEST_F(UiLayoutGroupTest, ALayoutElementOutranksTheObjectsOtherProvidersOnlyWhereItSetsAValue)
{
    RectTransform* rect = Box("labelled", Vector2(10.0f, 10.0f));
    auto* text = rect->GetGameObject()->AddComponent<SizeProbe>();
    text->preferredWidth = 150.0f;
    auto* element = rect->GetGameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(200.0f);
    EXPECT_EQ(LayoutQueries::GetPreferredWidth(rect), 200.0f);
    element->SetPreferredWidth(-1.0f);
    EXPECT_EQ(LayoutQueries::GetPreferredWidth(rect), 150.0f);
}

TEST_F(UiLayoutGroupTest, AContentFitterSizesTheGroupBeforeItsChildrenArePlaced)
{
    RectTransform* root = Box("row", Vector2(50.0f, 100.0f));
    auto* group = root->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10.0f);
    group->SetChildForceExpandWidth(false);
    auto* fitter = root->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    RectTransform* first = Child(root, 50.0f, 100.0f);
    RectTransform* second = Child(root, 50.0f, 100.0f);
    LayoutRebuilder::RebuildNow(root);
    EXPECT_EQ(root->GetSizeDelta().x, 210.0f);
    EXPECT_EQ(Placed(first)[2], 100.0f) << "placed in the fitted width, not shrunk into 50";
    EXPECT_EQ(Placed(second)[0], 110.0f);

    fitter->SetHorizontalFit(FitMode::Unconstrained);
    root->SetSizeDelta(Vector2(70.0f, 100.0f));
    LayoutRebuilder::RebuildNow(root);
    EXPECT_EQ(root->GetSizeDelta().x, 70.0f) << "an unconstrained axis keeps its size";
}

TEST_F(UiLayoutGroupTest, AnAspectFitterSizesFromASideOrAgainstItsParent)
{
    struct Case
    {
        AspectMode mode;
        float ratio;
        Vector2 size;
        std::vector<float> rect;
    };
    const Case cases[] = {
        {AspectMode::WidthControlsHeight, 2.0f, Vector2(200.0f, 10.0f), {200, 100}},
        {AspectMode::HeightControlsWidth, 2.0f, Vector2(10.0f, 50.0f), {100, 50}},
        {AspectMode::FitInParent, 2.0f, Vector2(10.0f, 10.0f), {400, 200}},
        {AspectMode::EnvelopeParent, 2.0f, Vector2(10.0f, 10.0f), {600, 300}},
        {AspectMode::WidthControlsHeight, 0.0f, Vector2(200.0f, 10.0f), {200, 10}},
        {AspectMode::FitInParent, 0.0f, Vector2(10.0f, 10.0f), {10, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << " ratio " << c.ratio);
        RectTransform* parent = Box("parent", Vector2(400.0f, 300.0f));
        RectTransform* rect = Box("fitted", c.size, parent);
        auto* fitter = rect->GetGameObject()->AddComponent<AspectRatioFitter>();
        fitter->SetAspectRatio(c.ratio);
        fitter->SetAspectMode(c.mode);
        const TessalyEngine::Rect r = rect->GetRect();
        EXPECT_EQ((std::vector<float>{r.width, r.height}), c.rect);
    }
}
} // namespace
} // namespace TessalyEngine::UI::testing
