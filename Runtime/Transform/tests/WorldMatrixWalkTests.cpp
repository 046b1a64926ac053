#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Transform/TransformAffineRows.h"
#include "Runtime/Transform/WorldMatrixWalk.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
class WorldMatrixWalkTest : public TransformTest
{
protected:
    // Every matrix below the top, asked for in a depth-first walk, against the transform's own, bit for bit.
    void ExpectWalkMatchesEachTransform(Transform& top)
    {
        WorldMatrixWalk walk(top);
        Visit(walk, top);
    }

    Transform* NewChild(Transform& parent, const char* name)
    {
        Transform* child = NewTransform(name);
        child->SetParent(&parent, kLocalPositionStays);
        return child;
    }

private:
    void Visit(WorldMatrixWalk& walk, Transform& transform)
    {
        const Matrix4x4f walked = walk.GetLocalToWorldMatrix(transform);
        const Matrix4x4f own = transform.GetLocalToWorldMatrix();
        EXPECT_EQ(std::memcmp(walked.m_Data, own.m_Data, sizeof(own.m_Data)), 0) << transform.GetGameObject().GetName();
        walk.Enter(transform);
        for (Transform* child : transform.GetChildren())
            Visit(walk, *child);
        walk.Leave();
    }
};

// The short way for an unrotated, unscaled level gives the general rows to the bit, and is not taken for
// a level that only compares equal to one.
TEST(TransformAffineRows, LevelRowsEqualTheGeneralRotationScaleRows)
{
    using namespace transformaffinerows;
    struct Case
    {
        Quaternionf rotation;
        Vector3f scale;
    };
    const Case cases[] = {
        {Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), Vector3f(1.0f, 1.0f, 1.0f)},
        {Quaternionf(-0.0f, 0.0f, 0.0f, 1.0f), Vector3f(1.0f, 1.0f, 1.0f)},
        {Quaternionf(0.0f, 0.0f, -0.0f, 1.0f), Vector3f(1.0f, 1.0f, 1.0f)},
        {Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), Vector3f(1.0f, -1.0f, 1.0f)},
        {Quaternionf(0.0f, 0.0f, 0.0f, -1.0f), Vector3f(1.0f, 1.0f, 1.0f)},
        {Quaternionf(0.6f, 0.0f, 0.0f, 0.8f), Vector3f(2.0f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        const TransformTRS trs{Vector3f(1.5f, -2.0f, 0.25f), 0.0f, c.rotation, c.scale, 7.0f};
        const LevelMatrix l = LevelRotationScale(trs);
        const AffineRows general{_mm_setr_ps(trs.position.x, l.m[0][0], l.m[0][1], l.m[0][2]),
                                 _mm_setr_ps(trs.position.y, l.m[1][0], l.m[1][1], l.m[1][2]),
                                 _mm_setr_ps(trs.position.z, l.m[2][0], l.m[2][1], l.m[2][2])};
        const AffineRows rows = LevelRows(trs);
        EXPECT_EQ(std::memcmp(&rows, &general, sizeof(rows)), 0)
            << c.rotation.x << " " << c.rotation.y << " " << c.rotation.z << " " << c.rotation.w;
    }
}

// Random levels, some of them with the identity rotation and unit scale that take the short way, some with
// negative zeros that must not, in a tree whose last nodes form a chain deeper than the walk's inline
// levels, walked from the root and from a top several levels below it.
TEST_F(WorldMatrixWalkTest, MatchesEveryTransformsOwnMatrixToTheBit)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> uniform(-2.0f, 2.0f);
    Transform* root = NewTransform("root");
    std::vector<Transform*> nodes{root};
    for (int i = 0; i < 120; ++i)
    {
        Transform* parent = i < 90 ? nodes[random() % nodes.size()] : nodes.back();
        Transform* node = NewChild(*parent, "node");
        node->SetLocalPosition(Vector3f(uniform(random) * 50.0f, uniform(random) * 50.0f, uniform(random)));
        switch (i % 4)
        {
        case 0:
            break;
        case 1:
            node->SetLocalRotation(
                Normalize(Quaternionf(uniform(random), uniform(random), uniform(random), uniform(random))));
            break;
        case 2:
            node->SetLocalScale(Vector3f(uniform(random), uniform(random), -0.0f));
            break;
        case 3:
            node->SetLocalRotation(Quaternionf(-0.0f, 0.0f, 0.0f, 1.0f));
            break;
        }
        nodes.push_back(node);
    }
    Transform* top = root;
    while (top->GetChildrenCount() != 0 && top->GetDepth() < 3)
        top = top->GetChildren()[0];
    ASSERT_GT(top->GetDepth(), 0u);
    ASSERT_GT(nodes.back()->GetDepth(), 30u);
    ExpectWalkMatchesEachTransform(*root);
    ExpectWalkMatchesEachTransform(*top);
    DestroyHierarchy(root);
}

// A rebuild that walks a usual hierarchy every frame must not allocate.
TEST_F(WorldMatrixWalkTest, AShallowWalkAllocatesNothing)
{
    Transform* root = NewTransform("root");
    Transform* parent = NewChild(*root, "parent");
    Transform* leaf = NewChild(*parent, "leaf");
    const uint64_t allocations = AllocatorRegistryInstance().GetTotalAllocationCount();
    {
        WorldMatrixWalk walk(*parent);
        walk.Enter(*parent);
        EXPECT_EQ(walk.GetLocalToWorldMatrix(*leaf).GetPosition().x, leaf->GetPosition().x);
        walk.Leave();
    }
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), allocations);
    DestroyHierarchy(root);
}
} // namespace
