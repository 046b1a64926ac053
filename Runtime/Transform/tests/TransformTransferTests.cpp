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
        // Latest first: children are made after their fathers.
        for (auto it = m_Loaded.rbegin(); it != m_Loaded.rend(); ++it)
            Object::DestroyAndFree(*it);
        m_Loaded.clear();
        TransformTest::TearDown();
    }
    static void Link(Transform& child, Transform& father)
    {
        child.SetParentInternal(&father);
        father.GetChildrenInternal().push_back(&child);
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
#if defined(__SANITIZE_THREAD__)
    // Unloading the chain leaf first walks every ancestor of each leaf, which at full depth takes
    // ThreadSanitizer past the test time limit; the plain build keeps the full depth.
    constexpr int kDepth = 5000;
#else
    constexpr int kDepth = 50000;
#endif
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
} // namespace
