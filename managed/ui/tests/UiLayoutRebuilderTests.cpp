#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/Canvas.h"
#include "managed/engine/GameObject.h"
#include "managed/ui/layout/LayoutQueries.h"
#include "managed/ui/layout/LayoutRebuilder.h"
#include "managed/ui/tests/LayoutProbes.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
namespace
{
using Strings = std::vector<std::string>;

class UiLayoutRebuilderTest : public UiTest
{
protected:
    RectTransform* Rect(const char* name, RectTransform* parent = nullptr)
    {
        GameObject* object = Make(name, parent != nullptr ? parent->GetGameObject() : nullptr);
        object->AddComponent<RectTransform>();
        return object->GetComponent<RectTransform>();
    }
    template <class T> T* Add(RectTransform* rect) { return rect->GetGameObject()->AddComponent<T>(); }
    static void Pass() { Canvas::SendWillRenderCanvases(); }
};

TEST_F(UiLayoutRebuilderTest, TheRootIsTheHighestParentWithAnEnabledGroup)
{
    RectTransform* grandparent = Rect("grandparent");
    Add<GroupProbe>(grandparent)->SetEnabled(false);
    Add<SizeProbe>(grandparent);
    RectTransform* parent = Rect("parent", grandparent);
    Add<GroupProbe>(parent);
    RectTransform* child = Rect("child", parent);
    ASSERT_EQ(child->GetParent(), parent);
    LayoutRebuilder::MarkLayoutForRebuild(child);
    Pass();
    EXPECT_EQ(Received(), (Strings{"parent.group.H", "parent.group.V"}));
}

TEST_F(UiLayoutRebuilderTest, ARectangleAskingForItsDrivenPropertiesIsMarked)
{
    LayoutRebuilder::Pool();
    RectTransform* root = Rect("root");
    Add<GroupProbe>(root);
    RectTransform::SendReapplyDrivenProperties(Rect("child", root));
    Pass();
    EXPECT_EQ(Received(), (Strings{"root.group.H", "root.group.V"}));
}

TEST_F(UiLayoutRebuilderTest, NothingIsQueuedWithoutAGroupAboveOrADriverOnTheRectangle)
{
    RectTransform* lone = Rect("lone");
    Add<SizeProbe>(lone);
    RectTransform* child = Rect("child", lone);
    Add<SizeProbe>(child);
    LayoutRebuilder::MarkLayoutForRebuild(child);
    LayoutRebuilder::MarkLayoutForRebuild(lone);
    LayoutRebuilder::MarkLayoutForRebuild(nullptr);
    Pass();
    EXPECT_TRUE(Received().empty());
}

TEST_F(UiLayoutRebuilderTest, MarkingARootTwiceQueuesOneRebuilderAndPoolsTheOther)
{
    RectTransform* root = Rect("root");
    Add<GroupProbe>(root);
    UiObjectPool<LayoutRebuilder>* pool = LayoutRebuilder::Pool();
    LayoutRebuilder::MarkRootForRebuild(root);
    auto outOfPool = [pool]() { return pool->GetCountAll() - pool->GetCountInactive(); };
    const int32_t out = outOfPool();
    LayoutRebuilder::MarkRootForRebuild(root);
    EXPECT_EQ(outOfPool(), out);
    Pass();
    EXPECT_EQ(Received(), (Strings{"root.group.H", "root.group.V"}));
    // Rebuilders that earlier content queued for roots destroyed since (a scene unloaded) go back too.
    EXPECT_EQ(outOfPool(), 0) << "the queued one is back after the pass";
}

TEST_F(UiLayoutRebuilderTest, PassesRunSizesBottomUpAndPlacementTopDownSelfDriversFirst)
{
    RectTransform* root = Rect("root");
    Add<GroupProbe>(root);
    Add<SelfProbe>(root);
    Add<SizeProbe>(root);
    RectTransform* child = Rect("child", root);
    Add<SizeProbe>(child);
    Add<GroupProbe>(child);
    LayoutRebuilder::RebuildNow(root);
    EXPECT_EQ(Received(), (Strings{"child.size.H", "root.size.H", "root.self.H", "root.group.H", "child.group.H",
                                   "child.size.V", "root.size.V", "root.self.V", "root.group.V", "child.group.V"}));
}

TEST_F(UiLayoutRebuilderTest, PlacementStopsBelowARectangleWithoutAnEnabledDriver)
{
    RectTransform* root = Rect("root");
    Add<GroupProbe>(root);
    RectTransform* plain = Rect("plain", root);
    Add<GroupProbe>(plain)->SetEnabled(false);
    RectTransform* below = Rect("below", plain);
    Add<GroupProbe>(below);
    Add<SizeProbe>(below);
    LayoutRebuilder::RebuildNow(root);
    EXPECT_EQ(Received(), (Strings{"below.size.H", "root.group.H", "below.size.V", "root.group.V"}))
        << "sizes descend through a disabled group; placement does not";
}

TEST_F(UiLayoutRebuilderTest, SizesDoNotDescendBelowAnObjectWithNeitherProviderNorGroup)
{
    RectTransform* root = Rect("root");
    Add<GroupProbe>(root);
    RectTransform* bare = Rect("bare", root);
    Add<SizeProbe>(bare)->SetEnabled(false);
    RectTransform* below = Rect("below", bare);
    Add<SizeProbe>(below);
    LayoutRebuilder::RebuildNow(root);
    EXPECT_EQ(Received(), (Strings{"root.group.H", "root.group.V"}));
}

TEST_F(UiLayoutRebuilderTest, OnlyTheLayoutStageRebuilds)
{
    RectTransform* root = Rect("root");
    Add<GroupProbe>(root);
    auto* rebuilder = LayoutRebuilder::Pool()->Get();
    rebuilder->Initialize(root);
    rebuilder->Rebuild(CanvasUpdateStage::BeforeLayout);
    rebuilder->Rebuild(CanvasUpdateStage::AfterLayout);
    EXPECT_TRUE(Received().empty());
    LayoutRebuilder::Pool()->Release(rebuilder);
}

TEST_F(UiLayoutRebuilderTest, QueriesResolveProvidersByPriorityThenSize)
{
    struct Provider
    {
        int32_t priority;
        float minWidth, preferredWidth;
        bool enabled;
    };
    struct Case
    {
        const char* name;
        std::vector<Provider> providers;
        float minWidth, preferredWidth, flexibleWidth;
    };
    const Case cases[] = {
        {"element over graphic", {{1, 50, -1, true}, {0, -1, 100, true}}, 50, 100, 0},
        {"equal priorities take the larger", {{0, -1, 30, true}, {0, -1, 80, true}}, 0, 80, 0},
        {"preferred is at least min", {{0, 60, 40, true}}, 60, 60, 0},
        {"a disabled provider counts for nothing", {{5, 90, 90, false}, {0, 10, 20, true}}, 10, 20, 0},
        {"no providers", {}, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RectTransform* rect = Rect(c.name);
        for (const Provider& p : c.providers)
        {
            SizeProbe* probe = Add<SizeProbe>(rect);
            probe->priority = p.priority;
            probe->minWidth = p.minWidth;
            probe->preferredWidth = p.preferredWidth;
            probe->SetEnabled(p.enabled);
        }
        EXPECT_EQ(LayoutQueries::GetMinWidth(rect), c.minWidth);
        EXPECT_EQ(LayoutQueries::GetPreferredWidth(rect), c.preferredWidth);
        EXPECT_EQ(LayoutQueries::GetFlexibleSize(rect, 0), c.flexibleWidth);
        EXPECT_EQ(LayoutQueries::GetPreferredSize(rect, 0), c.preferredWidth);
    }
    for (auto query :
         {&LayoutQueries::GetMinWidth, &LayoutQueries::GetPreferredWidth, &LayoutQueries::GetFlexibleWidth,
          &LayoutQueries::GetMinHeight, &LayoutQueries::GetPreferredHeight, &LayoutQueries::GetFlexibleHeight})
        EXPECT_EQ(query(nullptr), 0.0f);
    LayoutSizeProvider* source = nullptr;
    EXPECT_EQ(LayoutQueries::GetLayoutProperty(
                  nullptr, [](LayoutSizeProvider*) { return 5.0f; }, 7.0f, source),
              0.0f);
}
} // namespace
} // namespace TessalyEngine::UI::testing
