#include <algorithm>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/TypeTree.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

using namespace objecttransfertests;

namespace
{
class TransformLoading : public TransformTest
{
protected:
    // A transform as a loader produces it: no game object, no tree yet.
    Transform* NewLoaded()
    {
        Transform* t = ProduceNew<Transform>();
        m_Loaded.push_back(t);
        return t;
    }
    void TearDown() override
    {
        Unload();
        TransformTest::TearDown();
    }
    // As unloading their file does: one by one, in ascending instance-id order, which is latest first
    // (children are made after their fathers).
    void Unload()
    {
        std::vector<int32_t> ids;
        for (Transform* transform : m_Loaded)
            ids.push_back(transform->GetInstanceID());
        std::sort(ids.begin(), ids.end());
        DestroyObjectsByInstanceIDs(ids.data(), ids.size());
        m_Loaded.clear();
    }
    static void Link(Transform& child, Transform& father)
    {
        child.SetParentInternal(&father);
        father.GetChildrenInternal().push_back(&child);
    }

    // Transforms the fixture no longer unloads.
    void Forget(const std::vector<Transform*>& gone)
    {
        std::erase_if(m_Loaded, [&gone](Transform* t) { return std::find(gone.begin(), gone.end(), t) != gone.end(); });
    }

private:
    std::vector<Transform*> m_Loaded;
};

void ExpectSameValues(const Transform& copy, const Transform& original)
{
    EXPECT_EQ(copy.GetSerializedPosition().x, original.GetLocalPosition().x);
    EXPECT_EQ(copy.GetSerializedPosition().z, original.GetLocalPosition().z);
    EXPECT_EQ(copy.GetSerializedRotation(), original.GetLocalRotation());
    EXPECT_EQ(copy.GetSerializedScale().y, original.GetLocalScale().y);
    ASSERT_EQ(copy.GetChildrenCount(), original.GetChildrenCount());
    for (size_t i = 0; i < copy.GetChildrenCount(); i++)
        EXPECT_EQ(&copy.GetChild(i), &original.GetChild(i));
    EXPECT_EQ(copy.GetParent(), original.GetParent());
}

TEST_F(TransformLoading, FieldsRoundTripThroughTheBinaryAndCheckedReads)
{
    Transform* root = NewTransform("Root");
    Transform* child = NewTransform("Child");
    ASSERT_TRUE(child->SetParent(root, kLocalPositionStays));
    root->SetLocalPositionRotationScale(Vector3f(1.5f, -2.0f, 3.0f), Quaternionf(0.0f, 0.6f, 0.0f, 0.8f),
                                        Vector3f(1.0f, -4.0f, 2.0f));
    const Bytes bytes = Write(*root);
    // Game object reference, 10 floats, one child, the father.
    EXPECT_EQ(bytes.size(), 12u + 40u + 4u + 12u + 12u);

    Transform* plain = NewLoaded();
    EXPECT_EQ(Read(*plain, bytes, false), bytes.size());
    ExpectSameValues(*plain, *root);

    TypeTree tree;
    GenerateTypeTree(*root, tree, 0);
    const std::string layout = Dump(tree);
    EXPECT_NE(layout.find("m_LocalRotation (Quaternionf)"), std::string::npos) << layout;
    EXPECT_NE(layout.find("m_Father (PPtr<Transform>)"), std::string::npos) << layout;
    Transform* checked = NewLoaded();
    EXPECT_EQ(SafeRead(*checked, tree, bytes), bytes.size());
    ExpectSameValues(*checked, *root);
}

TEST_F(TransformLoading, ConsistencyCheckRepairsChildLists)
{
    Transform* father = NewLoaded();
    Transform* a = NewLoaded();
    Transform* b = NewLoaded();
    Transform* stranger = NewLoaded();
    a->SetParentInternal(father);
    b->SetParentInternal(father);
    dynamic_array<Transform*>& children = father->GetChildrenInternal();
    for (Transform* entry : {a, b, a, static_cast<Transform*>(nullptr), stranger, a})
        children.push_back(entry);
    LogCapture log;
    father->CheckConsistency();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], a);
    EXPECT_EQ(children[1], b);
    EXPECT_EQ(log.Count("CheckConsistency: Transform child is linked multiple times to parent"), 1);
    EXPECT_EQ(log.Count("CheckConsistency: Transform child can't be loaded"), 1);
    EXPECT_EQ(log.Count("CheckConsistency: Transform child has another parent"), 1);
}

TEST_F(TransformLoading, ConsistencyCheckClearsNonFiniteValues)
{
    Transform* t = NewLoaded();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    t->SetSerializedValues(Vector3f(nan, 1.0f, INFINITY), Quaternionf(0.0f, 0.0f, 0.0f, 1e-7f),
                           Vector3f(1.0f, nan, 1.0f));
    t->CheckConsistency();
    EXPECT_EQ(t->GetSerializedPosition().x, 0.0f);
    EXPECT_EQ(t->GetSerializedPosition().z, 0.0f);
    EXPECT_EQ(t->GetSerializedScale().y, 0.0f);
    EXPECT_EQ(t->GetSerializedRotation(), Quaternionf::Identity());
}

TEST_F(TransformLoading, ALoadedCycleIsReportedAndCut)
{
    Transform* a = NewLoaded();
    Transform* b = NewLoaded();
    Transform* c = NewLoaded();
    Link(*b, *a);
    Link(*c, *b);
    Link(*a, *c);
    LogCapture log;
    b->AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_EQ(log.Count("loops back on itself"), 1);
    Transform* root = b->GetRoot();
    ASSERT_NE(root->GetTree(), nullptr);
    EXPECT_EQ(root->CountHierarchyNodes(), 3u);
    EXPECT_EQ(CheckTransformTree(*root), "");
}

TEST_F(TransformLoading, AVeryDeepLoadedChainBuildsWithoutRecursion)
{
    // Unloaded leaf first by the fixture.
    constexpr int kDepth = 100000;
    std::vector<Transform*> chain;
    for (int i = 0; i < kDepth; i++)
    {
        chain.push_back(NewLoaded());
        chain.back()->SetSerializedValues(Vector3f(1.0f, 0.0f, 0.0f), Quaternionf::Identity(),
                                          Vector3f(1.0f, 1.0f, 1.0f));
        if (i > 0)
            Link(*chain[i], *chain[i - 1]);
    }
    chain.back()->AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_EQ(chain.front()->GetTree()->capacity, static_cast<uint32_t>(kDepth));
    EXPECT_EQ(chain.back()->GetDepth(), static_cast<uint32_t>(kDepth - 1));
    EXPECT_FLOAT_EQ(chain.back()->GetPosition().x, static_cast<float>(kDepth));
}

// Part of a loaded hierarchy unloaded one object at a time, in each order: the survivors above keep a
// consistent tree without the unloaded nodes, and those below become roots with trees of their own.
TEST_F(TransformLoading, UnloadingPartOfAHierarchyLeavesTheSurvivorsConsistentInEveryOrder)
{
    // Indices into the made transforms: R (0) > A (1) > {B (2) > S (3) > T (4), C (5) > D (6)}; A, B
    // and C go.
    const struct
    {
        const char* what;
        std::vector<size_t> unloaded;
    } orders[] = {
        {"TopFirst", {1, 2, 5}},
        {"LeavesFirst", {5, 2, 1}},
        {"MiddleFirst", {2, 1, 5}},
    };
    for (const auto& order : orders)
    {
        std::vector<Transform*> made;
        for (int i = 0; i < 7; i++)
        {
            made.push_back(NewLoaded());
            made.back()->SetSerializedValues(Vector3f(static_cast<float>(1 << i), 0.0f, 0.0f), Quaternionf::Identity(),
                                             Vector3f(1.0f, 1.0f, 1.0f));
        }
        const std::pair<size_t, size_t> links[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 1}, {6, 5}};
        for (const auto& [child, father] : links)
            Link(*made[child], *made[father]);
        made[0]->AwakeAfterLoad(kDidLoadThreaded);
        ASSERT_EQ(made[0]->GetTree()->GetUsedCount(), 7u) << order.what;

        std::vector<int32_t> ids;
        for (size_t index : order.unloaded)
            ids.push_back(made[index]->GetInstanceID());
        Forget({made[1], made[2], made[5]});
        DestroyObjectsByInstanceIDs(ids.data(), ids.size());

        Transform& root = *made[0];
        EXPECT_EQ(root.GetChildrenCount(), 0u) << order.what;
        EXPECT_EQ(root.GetTree()->GetUsedCount(), 1u) << order.what;
        EXPECT_EQ(CheckTransformTree(root), "") << order.what;
        for (size_t top : {3u, 6u})
        {
            Transform& survivor = *made[top];
            EXPECT_EQ(survivor.GetParent(), nullptr) << order.what;
            ASSERT_NE(survivor.GetTree(), nullptr) << order.what;
            EXPECT_EQ(survivor.GetNodeIndex(), 0u) << order.what;
            EXPECT_EQ(CheckTransformTree(survivor), "") << order.what;
            EXPECT_FLOAT_EQ(survivor.GetPosition().x, static_cast<float>(1 << top)) << order.what;
        }
        ASSERT_EQ(made[3]->GetChildrenCount(), 1u) << order.what;
        EXPECT_EQ(&made[3]->GetChild(0), made[4]) << order.what;
        EXPECT_FLOAT_EQ(made[4]->GetPosition().x, 8.0f + 16.0f) << order.what;
        Unload();
    }
}
} // namespace
