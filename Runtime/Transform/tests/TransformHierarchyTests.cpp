#include <cmath>
#include <random>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/TransformSceneService.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
class TransformHierarchy : public TransformTest
{
};

// The reference: a plain product of local TRS matrices up the father links.
Matrix4x4f NaiveLocalToWorld(const Transform& t)
{
    Matrix4x4f result;
    result.MakeTRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
    for (const Transform* a = t.GetParent(); a != nullptr; a = a->GetParent())
    {
        Matrix4x4f level;
        level.MakeTRS(a->GetLocalPosition(), a->GetLocalRotation(), a->GetLocalScale());
        Matrix4x4f product;
        for (int row = 0; row < 4; row++)
        {
            for (int column = 0; column < 4; column++)
            {
                float sum = 0.0f;
                for (int k = 0; k < 4; k++)
                    sum += level.Get(row, k) * result.Get(k, column);
                product.Get(row, column) = sum;
            }
        }
        result = product;
    }
    return result;
}

float MatrixScale(const Matrix4x4f& m)
{
    float largest = 1.0f;
    for (int i = 0; i < 16; i++)
        largest = std::max(largest, std::fabs(m[i]));
    return largest;
}

// Every tree sound, and every node's world matrix, by its own walk, by its tree's one pass and by a naive
// product of its ancestors' local matrices, the same.
void ExpectSoundTreesAndWorldMatrices(const std::vector<Transform*>& live, int step)
{
    for (Transform* t : live)
    {
        if (t->GetParent() == nullptr)
        {
            ASSERT_EQ(CheckTransformTree(*t), "") << "step " << step;
            // The whole hierarchy in one pass gives every node its own walk's matrix.
            const TransformAccess access = t->GetTransformAccess();
            std::vector<Matrix4x4f> bySlot(access.tree->capacity);
            access.tree->ComputeLocalToWorldMatrices(bySlot.data());
            for (Transform* node : live)
            {
                if (node->GetRoot() != t)
                    continue;
                const Matrix4x4f walked = node->GetLocalToWorldMatrix();
                const Matrix4x4f& onePass = bySlot[node->GetTransformAccess().nodeIndex];
                const float tolerance = 1e-4f * MatrixScale(walked);
                for (int i = 0; i < 16; i++)
                    ASSERT_NEAR(onePass[i], walked[i], tolerance) << "step " << step << " element " << i;
                ASSERT_EQ(onePass.Get(3, 3), 1.0f);
                ASSERT_EQ(onePass.Get(3, 0), 0.0f);
            }
        }
        const Matrix4x4f expected = NaiveLocalToWorld(*t);
        const Matrix4x4f actual = t->GetLocalToWorldMatrix();
        const float tolerance = 1e-4f * MatrixScale(expected);
        for (int i = 0; i < 16; i++)
            ASSERT_NEAR(actual[i], expected[i], tolerance) << "step " << step << " element " << i;
        const Vector3f position = t->GetPosition();
        ASSERT_NEAR(position.x, expected.Get(0, 3), tolerance);
        ASSERT_NEAR(position.y, expected.Get(1, 3), tolerance);
        ASSERT_NEAR(position.z, expected.Get(2, 3), tolerance);
    }
}

TEST_F(TransformHierarchy, RandomEditsKeepTheTreesSoundAndTheWorldMatricesRight)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto randomScale = [&]()
    {
        float s = 0.5f + std::fabs(unit(random)) * 1.5f;
        return random() % 4 == 0 ? -s : s;
    };
    auto randomize = [&](Transform& t)
    {
        Quaternionf q(unit(random), unit(random), unit(random), unit(random));
        t.SetLocalPositionRotationScale(Vector3f(unit(random) * 5.0f, unit(random) * 5.0f, unit(random) * 5.0f), q,
                                        Vector3f(randomScale(), randomScale(), randomScale()));
    };
    std::vector<Transform*> live;
    for (int i = 0; i < 40; i++)
    {
        live.push_back(NewTransform("Node"));
        randomize(*live.back());
    }
    auto pick = [&]()
    {
        if (live.empty())
            live.push_back(NewTransform("Refill"));
        return live[random() % live.size()];
    };

    for (int step = 0; step < 3000; step++)
    {
        switch (random() % 8)
        {
        case 0:
        case 1:
        case 2:
        {
            Transform* t = pick();
            Transform* p = random() % 6 == 0 ? nullptr : pick();
            const bool cycle = p != nullptr && p->IsChildOf(t);
            const bool same = p == t->GetParent();
            EXPECT_EQ(t->SetParent(p, random() % 2 == 0 ? kWorldPositionStays : kLocalPositionStays), !cycle || same);
            break;
        }
        case 3:
        {
            Transform* t = pick();
            const int count = t->GetParent() != nullptr ? static_cast<int>(t->GetParent()->GetChildrenCount()) : 0;
            const int index = static_cast<int>(random() % static_cast<unsigned>(count + 3)) - 2;
            t->SetSiblingIndex(index, true);
            break;
        }
        case 4:
            randomize(*pick());
            break;
        case 5:
            if (live.size() < 120)
            {
                live.push_back(NewTransform("Added"));
                live.back()->SetParent(pick(), kLocalPositionStays);
            }
            break;
        case 6:
            if (live.size() > 10)
            {
                Transform* t = pick();
                std::vector<Transform*> doomed;
                for (Transform* other : live)
                {
                    if (other->IsChildOf(t))
                        doomed.push_back(other);
                }
                DestroyHierarchy(t);
                std::erase_if(live,
                              [&](Transform* x) { return std::find(doomed.begin(), doomed.end(), x) != doomed.end(); });
            }
            break;
        case 7:
            pick()->GetRoot()->ReserveTreeNodes(static_cast<uint32_t>(random() % 20));
            break;
        }
        if (step % 50 != 0 && step != 2999)
            continue;
        ASSERT_NO_FATAL_FAILURE(ExpectSoundTreesAndWorldMatrices(live, step));
    }
}

TEST_F(TransformHierarchy, RefusedParentsChangeNothingAndSendNothing)
{
    Transform* root = NewTransform("Root");
    Transform* child = NewTransform("Child");
    ASSERT_TRUE(child->SetParent(root, kLocalPositionStays));
    TransformListener* listener = Listen(*child);
    EXPECT_TRUE(child->SetParent(root, kWorldPositionStays));
    EXPECT_FALSE(root->SetParent(root, kWorldPositionStays));
    EXPECT_FALSE(root->SetParent(child, kWorldPositionStays));
    EXPECT_TRUE(listener->received.empty());
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(CheckTransformTree(*root), "");
}

TEST_F(TransformHierarchy, MergingARootGrowsTheTargetAndDropsTheOldTree)
{
    Transform* target = NewTransform("Target");
    target->SetTreeCapacity(3);
    ASSERT_TRUE(NewTransform("A")->SetParent(target, kLocalPositionStays));
    ASSERT_TRUE(NewTransform("B")->SetParent(target, kLocalPositionStays));
    ASSERT_EQ(target->GetTree()->capacity, 3u);
    Transform* root = NewTransform("Root");
    ASSERT_TRUE(NewTransform("Leaf")->SetParent(root, kLocalPositionStays));

    ASSERT_TRUE(root->SetParent(target, kLocalPositionStays));
    EXPECT_EQ(target->GetTree()->capacity, 10u);
    EXPECT_EQ(root->GetTree(), target->GetTree());
    EXPECT_EQ(CheckTransformTree(*target), "");
}

TEST_F(TransformHierarchy, MovingWithinATreeKeepsSlots)
{
    Transform* root = NewTransform("Root");
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    ASSERT_TRUE(a->SetParent(root, kLocalPositionStays));
    ASSERT_TRUE(b->SetParent(root, kLocalPositionStays));
    const uint32_t capacity = root->GetTree()->capacity;
    const uint32_t slot = b->GetNodeIndex();
    ASSERT_TRUE(b->SetParent(a, kLocalPositionStays));
    EXPECT_EQ(b->GetNodeIndex(), slot);
    EXPECT_EQ(root->GetTree()->capacity, capacity);
    EXPECT_EQ(CheckTransformTree(*root), "");
}

TEST_F(TransformHierarchy, DetachingGivesAnExactTreeAndFreesTheSlots)
{
    Transform* root = NewTransform("Root");
    Transform* top = NewTransform("Top");
    ASSERT_TRUE(top->SetParent(root, kLocalPositionStays));
    for (int i = 0; i < 4; i++)
        ASSERT_TRUE(NewTransform("Below")->SetParent(i < 2 ? top : &top->GetChild(0), kLocalPositionStays));
    const uint32_t slot = top->GetNodeIndex();
    TransformTree* old = root->GetTree();

    ASSERT_TRUE(top->SetParent(nullptr, kLocalPositionStays));
    EXPECT_EQ(top->GetTree()->capacity, 5u);
    EXPECT_EQ(old->firstFree, static_cast<int32_t>(slot));
    EXPECT_EQ(old->GetUsedCount(), 1u);
    EXPECT_EQ(CheckTransformTree(*root), "");
    EXPECT_EQ(CheckTransformTree(*top), "");
}

TEST_F(TransformHierarchy, KeepingWorldPositionUnderAnOffsetParent)
{
    Transform* parent = NewTransform("Parent");
    parent->SetLocalPosition(Vector3f(10.0f, 0.0f, 0.0f));
    Transform* t = NewTransform("Moved");
    t->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    ASSERT_TRUE(t->SetParent(parent, kWorldPositionStays));
    const Vector3f local = t->GetLocalPosition();
    EXPECT_FLOAT_EQ(local.x, -9.0f);
    EXPECT_FLOAT_EQ(local.y, 2.0f);
    EXPECT_FLOAT_EQ(local.z, 3.0f);
}

TEST_F(TransformHierarchy, ReparentingSendsTheHierarchyMessagesInOrder)
{
    Transform* oldFather = NewTransform("Old");
    Transform* newFather = NewTransform("New");
    Transform* t = NewTransform("Moved");
    ASSERT_TRUE(t->SetParent(oldFather, kLocalPositionStays));
    TransformListener* oldListener = Listen(*oldFather);
    TransformListener* newListener = Listen(*newFather);
    TransformListener* listener = Listen(*t);
    ASSERT_TRUE(t->SetParent(newFather, kLocalPositionStays));
    ASSERT_EQ(listener->received.size(), 3u);
    EXPECT_EQ(listener->received[0].first, "OnBeforeTransformParentChanged");
    EXPECT_EQ(listener->received[1], std::make_pair(std::string("OnTransformChanged"), int64_t{0x4B}));
    EXPECT_EQ(listener->received[2].first, "OnTransformParentChanged");
    EXPECT_EQ(oldListener->CountOf("OnTransformChildrenChanged"), 1);
    EXPECT_EQ(newListener->CountOf("OnTransformChildrenChanged"), 1);
}

TEST_F(TransformHierarchy, SiblingIndexClampsBothEnds)
{
    Transform* root = NewTransform("Root");
    Transform* children[3];
    for (Transform*& child : children)
    {
        child = NewTransform("Child");
        ASSERT_TRUE(child->SetParent(root, kLocalPositionStays));
        ASSERT_TRUE(NewTransform("Grandchild")->SetParent(child, kLocalPositionStays));
    }
    TransformListener* rootListener = Listen(*root);
    children[0]->SetSiblingIndex(10, true);
    EXPECT_EQ(&root->GetChild(2), children[0]);
    EXPECT_EQ(rootListener->CountOf("OnTransformChildrenChanged"), 1);
    children[2]->SetSiblingIndex(-5, true);
    EXPECT_EQ(&root->GetChild(0), children[2]);
    EXPECT_EQ(root->GetChildrenCount(), 3u);
    EXPECT_EQ(CheckTransformTree(*root), "");
    rootListener->received.clear();
    children[2]->SetSiblingIndex(0, true);
    EXPECT_TRUE(rootListener->received.empty());
}

TEST_F(TransformHierarchy, RemovingFromTheParentReleasesTheSubtree)
{
    Transform* root = NewTransform("Root");
    Transform* middle = NewTransform("Middle");
    ASSERT_TRUE(middle->SetParent(root, kLocalPositionStays));
    Transform* top = NewTransform("Top");
    ASSERT_TRUE(top->SetParent(middle, kLocalPositionStays));
    ASSERT_TRUE(NewTransform("A")->SetParent(top, kLocalPositionStays));
    ASSERT_TRUE(NewTransform("B")->SetParent(top, kLocalPositionStays));
    const int32_t slot = static_cast<int32_t>(top->GetNodeIndex());
    DestroyHierarchy(top);
    EXPECT_EQ(root->GetTree()->subtreeSizes[0], 2u);
    EXPECT_EQ(root->GetTree()->subtreeSizes[middle->GetNodeIndex()], 1u);
    EXPECT_EQ(root->GetTree()->firstFree, slot);
    EXPECT_EQ(CheckTransformTree(*root), "");
}

TEST_F(TransformHierarchy, LookupsAlongTheHierarchy)
{
    Transform* root = NewTransform("Root");
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    ASSERT_TRUE(a->SetParent(root, kLocalPositionStays));
    ASSERT_TRUE(b->SetParent(a, kLocalPositionStays));
    EXPECT_EQ(b->GetRoot(), root);
    EXPECT_EQ(b->GetDepth(), 2u);
    EXPECT_TRUE(b->IsChildOf(root));
    EXPECT_TRUE(b->IsChildOf(b));
    EXPECT_FALSE(root->IsChildOf(b));
    EXPECT_EQ(std::string(b->GetPathRelativeTo(root).c_str()), "A/B");
    EXPECT_EQ(std::string(b->GetPathRelativeTo(nullptr).c_str()), "Root/A/B");
    EXPECT_EQ(std::string(b->GetPathRelativeTo(b).c_str()), "");
}

TEST_F(TransformHierarchy, FindMatchesWholeSegments)
{
    Transform* root = NewTransform("FindRoot");
    Transform* first = NewTransform("Twin");
    Transform* second = NewTransform("Twin");
    Transform* player2 = NewTransform("Player2");
    ASSERT_TRUE(first->SetParent(root, kLocalPositionStays));
    ASSERT_TRUE(second->SetParent(root, kLocalPositionStays));
    ASSERT_TRUE(player2->SetParent(root, kLocalPositionStays));
    Transform* grandchild = NewTransform("Leaf");
    ASSERT_TRUE(grandchild->SetParent(second, kLocalPositionStays));

    struct Case
    {
        Transform* from;
        const char* path;
        Transform* expected;
    };
    const Case cases[] = {
        {root, "", root},
        {root, "..", nullptr},
        {first, "..", root},
        {root, "Twin/", first},
        {root, "Twin/Leaf", grandchild},
        {root, "Player", nullptr},
        {root, "Player2", player2},
        {root, "Twi", nullptr},
        {grandchild, "../../Player2", player2},
        {grandchild, "/FindRoot/Twin/Leaf", grandchild},
        {grandchild, "/FindRootX/Twin", nullptr},
        {grandchild, "/Twin", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from->Find(c.path, false), c.expected) << c.path;
    EXPECT_EQ(FindActiveTransformByPath("FindRoot/Twin/Leaf"), grandchild);
    EXPECT_EQ(FindActiveTransformByPath("/"), nullptr);
}

TEST_F(TransformHierarchy, FindStopsAfterTooManyNestedLookups)
{
    Transform* root = NewTransform("Deep");
    Transform* child = NewTransform("C");
    ASSERT_TRUE(child->SetParent(root, kLocalPositionStays));
    std::string bouncing;
    for (int i = 0; i < 1500; i++)
        bouncing += "C/../";
    EXPECT_EQ(root->Find(bouncing.c_str(), false), nullptr);
    EXPECT_EQ(root->Find("C/../C/../C", false), child);
}
} // namespace

namespace
{
TEST_F(TransformHierarchy, ReparentingFollowsAndRespectsActivation)
{
    Transform* inactive = NewTransform("Inactive");
    inactive->GetGameObject().Deactivate(kNormalDeactivate);
    Transform* t = NewTransform("Child");
    ASSERT_TRUE(t->GetGameObject().IsActiveInHierarchy());
    ASSERT_TRUE(t->SetParent(inactive, kLocalPositionStays));
    EXPECT_FALSE(t->GetGameObject().IsActiveInHierarchy());

    Transform* parent = NewTransform("Parent");
    Transform* moving = NewTransform("Moving");
    ASSERT_TRUE(moving->SetParent(parent, kLocalPositionStays));
    TransformListener* listener = Listen(*parent);
    bool result = true;
    listener->onDeactivate = [&]() { result = moving->SetParent(nullptr, kLocalPositionStays); };
    LogCapture log;
    parent->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_FALSE(result);
    EXPECT_EQ(log.Count("Cannot change GameObject hierarchy while activating or deactivating the parent."), 1);
    EXPECT_EQ(moving->GetParent(), parent);
}

// Scenes are opaque here: the fake links roots into one list per scene address.
class FakeScenes : public TransformSceneService
{
public:
    TessalyScene* GetSceneForNewRoots() override { return Scene(); }
    TessalyScene* GetLoadingScene() override { return nullptr; }
    void AddSceneRoot(TessalyScene& scene, Transform& transform) override
    {
        Transform::SceneRootLink& link = transform.GetSceneRootLink();
        if (link.previousNext != nullptr)
            return;
        link.next = head;
        if (head != nullptr)
            head->previousNext = &link.next;
        link.previousNext = &head;
        head = &link;
        transform.SetScene(&scene);
    }
    TessalyScene* Scene() { return reinterpret_cast<TessalyScene*>(&head); }
    bool Lists(const Transform& transform) const
    {
        for (const Transform::SceneRootLink* link = head; link != nullptr; link = link->next)
        {
            if (link->owner == &transform)
                return true;
        }
        return false;
    }
    Transform::SceneRootLink* head = nullptr;
};

class SceneRoots : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        SetTransformSceneService(&scenes);
    }
    void TearDown() override
    {
        TransformTest::TearDown();
        SetTransformSceneService(nullptr);
    }
    FakeScenes scenes;
};

TEST_F(SceneRoots, RootsJoinAndLeaveTheirSceneAsTheyAreParented)
{
    Transform* root = NewTransform("Root");
    Transform* t = NewTransform("Child");
    EXPECT_TRUE(scenes.Lists(*root));
    EXPECT_EQ(t->GetSceneOfRoot(), scenes.Scene());
    ASSERT_TRUE(t->SetParent(root, kLocalPositionStays));
    EXPECT_FALSE(scenes.Lists(*t));
    EXPECT_EQ(t->GetScene(), nullptr);
    EXPECT_EQ(t->GetSceneOfRoot(), scenes.Scene());
    ASSERT_TRUE(t->SetParent(nullptr, kLocalPositionStays));
    EXPECT_TRUE(scenes.Lists(*t));
    const Transform::SceneRootLink* destroyedLink = &t->GetSceneRootLink();
    DestroyHierarchy(t);
    for (const Transform::SceneRootLink* link = scenes.head; link != nullptr; link = link->next)
        EXPECT_NE(link, destroyedLink);
    EXPECT_TRUE(scenes.Lists(*root));
}
} // namespace

namespace
{
// The object model's walks (activation, destruction) take children through the hierarchy service. In
// links a damaged file left behind, an entry that is null or names another father is no child: the
// walks skip it instead of following it.
TEST_F(TransformHierarchy, TheHierarchyServiceGivesOnlyChildrenThatNameTheirFather)
{
    Transform* father = NewTransform("Father");
    Transform* child = NewTransform("Child");
    Transform* stranger = NewTransform("Stranger");
    ASSERT_TRUE(child->SetParent(father, kWorldPositionStays));
    dynamic_array<Transform*>& children = father->GetChildrenInternal();
    children.push_back(nullptr);
    children.push_back(stranger);
    TransformHierarchyService* service = GetTransformHierarchyService();
    ASSERT_NE(service, nullptr);
    ASSERT_EQ(service->GetChildCount(*father), 3u);
    EXPECT_EQ(service->GetChildGameObject(*father, 0), &child->GetGameObject());
    EXPECT_EQ(service->GetChildGameObject(*father, 1), nullptr);
    EXPECT_EQ(service->GetChildGameObject(*father, 2), nullptr);
    children.resize(1);
}

TEST_F(TransformHierarchy, ReplacingATransformHandsOverItsPlaceAndValues)
{
    Transform* father = NewTransform("Father");
    Transform* before = NewTransform("Before");
    Transform* old = NewTransform("Old");
    Transform* after = NewTransform("After");
    for (Transform* t : {before, old, after})
        ASSERT_TRUE(t->SetParent(father, kLocalPositionStays));
    Transform* child = NewTransform("Child");
    ASSERT_TRUE(child->SetParent(old, kLocalPositionStays));
    old->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    Transform* replacement = NewTransform("Replacement");
    replacement->SetLocalPosition(Vector3f(9.0f, 9.0f, 9.0f));

    Transform::ReplaceWith(*old, *replacement, true);
    ASSERT_EQ(father->GetChildrenCount(), 3u);
    EXPECT_EQ(&father->GetChild(1), replacement);
    EXPECT_EQ(replacement->GetParent(), father);
    ASSERT_EQ(replacement->GetChildrenCount(), 1u);
    EXPECT_EQ(child->GetParent(), replacement);
    EXPECT_EQ(old->GetParent(), nullptr);
    EXPECT_EQ(old->GetChildrenCount(), 0u);
    EXPECT_EQ(replacement->GetLocalPosition().x, 1.0f);
    EXPECT_EQ(CheckTransformTree(*father), "");
    EXPECT_EQ(old->GetTree(), nullptr);
    // The old transform leaves with nothing that still points at it.
    old->BuildTreeForHierarchy();
    EXPECT_EQ(CheckTransformTree(*old), "");
}
} // namespace
