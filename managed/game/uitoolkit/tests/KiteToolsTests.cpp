#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// Notes the objects it was called on by name, in call order.
class TreeVisitor : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TreeVisitor, TessalyEngine::PravixBehaviour)
public:
    TreeVisitor() = default;
    static std::vector<std::string>& Visits()
    {
        static std::vector<std::string> visits;
        return visits;
    }
    PRAVIX_MESSAGE_FLAGS(pravix::kMethodPrivate, void, Visit)
    {
        Visits().push_back(GetGameObject()->GetName()->ToUTF8());
    }
};
} // namespace Game

GAME_CLASS(TreeVisitor, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

class KiteToolsTest : public UiToolkitTest
{
protected:
    KiteWidget* Widget(const char* name, GameObject* parent, int32_t depth)
    {
        KiteWidget* widget = MakeWith<KiteWidget>(name, parent);
        widget->SetDepth(depth);
        return widget;
    }
};

TEST_F(KiteToolsTest, RenumberingMapsDistinctDepthsOntoDenseOnesKeepingTies)
{
    GameObject* root = Make("root");
    std::vector<KiteWidget*> widgets = {Widget("a", root, 30), Widget("b", root, 5), Widget("c", root, 9),
                                        Widget("d", root, 5)};
    KiteTools::RenumberWidgetDepths(root);
    EXPECT_EQ(widgets[0]->GetDepth(), 2);
    EXPECT_EQ(widgets[1]->GetDepth(), 0);
    EXPECT_EQ(widgets[2]->GetDepth(), 1);
    EXPECT_EQ(widgets[3]->GetDepth(), 0);
    EXPECT_THROW(KiteTools::RenumberWidgetDepths(static_cast<pravix::Array<pravix::Ref<KiteWidget>>*>(nullptr)),
                 pravix::NullReferenceException*);
}

TEST_F(KiteToolsTest, NextFreeDepthIsOneAboveTheHighestWidget)
{
    GameObject* root = Make("root");
    EXPECT_EQ(KiteTools::NextFreeDepth(root), 0);
    EXPECT_EQ(KiteTools::NextFreeDepth(nullptr), 0);
    Widget("low", root, 3);
    Widget("high", Make("inner", root), 7);
    EXPECT_EQ(KiteTools::NextFreeDepth(root), 8);

    KiteWidget* added = KiteTools::AddWidget<KiteWidget>(root);
    EXPECT_EQ(added->GetDepth(), 8);
    EXPECT_EQ(added->GetWidth(), 100);
    EXPECT_EQ(added->GetHeight(), 100);
    EXPECT_EQ(added->GetGameObject()->GetName()->ToUTF8(), "KiteWidget");
    made.push_back(added->GetGameObject());
    EXPECT_TRUE(KiteTools::IsDescendant(root->GetTransform(), added->GetTransform()));
}

TEST_F(KiteToolsTest, LowestRaycastDepthWeighsPanelsAndSkipsDisabledWidgets)
{
    GameObject* root = Make("root");
    EXPECT_EQ(KiteTools::LowestRaycastDepth(root), 0) << "no widget at all";
    GameObject* panelObject = Make("panel", root);
    panelObject->AddComponent<KitePanel>()->SetDepth(2);
    KiteWidget* a = Widget("a", panelObject, 4);
    KiteWidget* b = Widget("b", panelObject, 1);
    EXPECT_EQ(KiteTools::LowestRaycastDepth(root), 2001);
    EXPECT_EQ(KiteTools::LowestRaycastDepth(a->GetGameObject()), 2004) << "the object's own widget";
    a->SetEnabled(false);
    b->SetEnabled(false);
    EXPECT_EQ(KiteTools::LowestRaycastDepth(root), KiteTools::kNoDepth);
    EXPECT_THROW(KiteTools::LowestRaycastDepth(nullptr), pravix::NullReferenceException*);
}

TEST_F(KiteToolsTest, ShiftingDepthMovesOnlyTheWidgetsOfTheNearestPanel)
{
    GameObject* loose = Make("loose");
    KiteWidget* unpanelled = Widget("w", loose, 3);
    EXPECT_EQ(KiteTools::ShiftDepth(loose, 10), KiteTools::kShiftedNothing);
    EXPECT_EQ(unpanelled->GetDepth(), 3);

    GameObject* outer = Make("outer");
    outer->AddComponent<KitePanel>();
    GameObject* group = Make("group", outer);
    KiteWidget* own = Widget("own", group, 1);
    GameObject* nested = Make("nested", group);
    nested->AddComponent<KitePanel>();
    KiteWidget* other = Widget("other", nested, 1);
    EXPECT_EQ(KiteTools::ShiftDepth(group, 10), KiteTools::kShiftedWidgets);
    EXPECT_EQ(own->GetDepth(), 11);
    EXPECT_EQ(other->GetDepth(), 1);
    EXPECT_EQ(KiteTools::ShiftDepth(nested, 5), KiteTools::kShiftedPanels);
    EXPECT_EQ(nested->GetComponent<KitePanel>()->GetDepth(), 5);
}

TEST_F(KiteToolsTest, RoundVectorSendsHalvesToTheEvenNeighbour)
{
    const Vector3 rounded = KiteTools::RoundVector(Vector3(0.5f, 1.5f, -0.5f));
    EXPECT_EQ(rounded.x, 0.0f);
    EXPECT_EQ(rounded.y, 2.0f);
    EXPECT_EQ(rounded.z, 0.0f);
    EXPECT_TRUE(std::signbit(rounded.z)) << "-0.5 rounds to -0";
    const Vector3 more = KiteTools::RoundVector(Vector3(2.5f, 3.5f, -2.5f));
    EXPECT_EQ(more.x, 2.0f);
    EXPECT_EQ(more.y, 4.0f);
    EXPECT_EQ(more.z, -2.0f);
}

TEST_F(KiteToolsTest, HierarchyHelpersWalkFromTheObjectToTheTop)
{
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    GameObject* leaf = Make("leaf", child);
    EXPECT_EQ(KiteTools::HierarchyPath(leaf)->ToUTF8(), "root\\child\\leaf");
    EXPECT_EQ(KiteTools::HierarchyPath(root)->ToUTF8(), "root");
    EXPECT_EQ(KiteTools::HierarchyPath(nullptr)->ToUTF8(), "");
    EXPECT_TRUE(KiteTools::IsDescendant(child->GetTransform(), child->GetTransform()));
    EXPECT_FALSE(KiteTools::IsDescendant(leaf->GetTransform(), root->GetTransform()));
    EXPECT_EQ(KiteTools::FindRootObject(leaf), root);
    EXPECT_EQ(KiteTools::FindComponentUpwards<KitePanel>(leaf), nullptr);
    auto* panel = root->AddComponent<KitePanel>();
    EXPECT_EQ(KiteTools::FindComponentUpwards<KitePanel>(leaf), panel);
    KiteTools::SetLayerRecursively(root, 5);
    EXPECT_EQ(leaf->GetLayer(), 5);
}

TEST_F(KiteToolsTest, ActivatingATreeFallsBackOnlyWhereNoChildIsActiveByItself)
{
    GameObject* root = Make("root");
    GameObject* a = Make("a", root);
    GameObject* b = Make("b", root);
    GameObject* grandchild = Make("grandchild", a);
    for (GameObject* g : {root, a, b, grandchild})
        g->SetActive(false);
    KiteTools::ActivateTree(root->GetTransform(), true);
    EXPECT_TRUE(a->GetActiveSelf());
    EXPECT_TRUE(b->GetActiveSelf());
    EXPECT_TRUE(grandchild->GetActiveSelf());

    for (GameObject* g : {root, b, grandchild})
        g->SetActive(false);
    KiteTools::ActivateTree(root->GetTransform(), true);
    EXPECT_FALSE(b->GetActiveSelf()) << "a is active by itself, so the others stay as they are";
    EXPECT_FALSE(grandchild->GetActiveSelf());

    KiteTools::SetChildrenActive(root, false);
    EXPECT_FALSE(a->GetActiveSelf());
    KiteTools::SetChildrenActive(root, true);
    EXPECT_TRUE(a->GetActiveSelf());
    EXPECT_FALSE(grandchild->GetActiveSelf()) << "no fallback below the children";
}
TEST_F(KiteToolsTest, NamedCallsWalkTheTreeParentsFirst)
{
    TreeVisitor::Visits().clear();
    GameObject* root = Make("root");
    GameObject* a = Make("a", root);
    Make("a1", a);
    Make("b", root);
    for (GameObject* g :
         {root, a, a->GetTransform()->GetChild(0)->GetGameObject(), root->GetTransform()->GetChild(1)->GetGameObject()})
        KiteTools::GetOrAddComponent<TreeVisitor>(g);
    KiteTools::ExecuteNamedInTree<TreeVisitor>(root, pravix::Str("Visit"));
    EXPECT_EQ(TreeVisitor::Visits(), (std::vector<std::string>{"root", "a", "a1", "b"}));
    KiteTools::ExecuteNamedInTree<TreeVisitor>(root, pravix::Str("Absent"));
    EXPECT_EQ(TreeVisitor::Visits().size(), 4u) << "a type without the method is skipped";
}

TEST_F(KiteToolsTest, DestroyingAllChildrenInPlayModeDetachesThemAtOnce)
{
    GameObject* root = Make("root");
    Make("a", root);
    Make("b", root);
    KiteTools::DestroyAllChildren(root->GetTransform());
    EXPECT_EQ(root->GetTransform()->GetChildCount(), 0);
}

TEST_F(KiteToolsTest, TypeNamesDropTheEnginePrefixAndNullsHaveMarkers)
{
    GameObject* root = Make("root");
    EXPECT_EQ(KiteTools::ShortTypeName(root)->ToUTF8(), "GameObject");
    // A game class reads without its namespace, so the toolkit's prefix goes, and only one prefix.
    EXPECT_EQ(KiteTools::GetTypeName<UILabel>()->ToUTF8(), "Label");
    EXPECT_EQ(KiteTools::GetTypeName<KiteWidget>()->ToUTF8(), "KiteWidget");
    EXPECT_EQ(KiteTools::ShortTypeName(nullptr)->ToUTF8(), KiteTools::kNullObjectMarker);
    EXPECT_EQ(KiteTools::CallTargetName(root, pravix::Str("Run"))->ToUTF8(), "TessalyEngine.GameObject/Run");
    EXPECT_EQ(KiteTools::CallTargetName(nullptr, nullptr)->ToUTF8(), KiteTools::kNullTargetMarker);
}
} // namespace
} // namespace Game
