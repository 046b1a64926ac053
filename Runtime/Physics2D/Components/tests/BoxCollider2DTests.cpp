#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Physics2D/Components/BoxCollider2D.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Components/tests/Collider2DTest.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"

namespace
{
using objecttransfertests::Owned;

// A box collider as data of the given version stores it: version 1 keeps the offset under m_Center.
struct StoredBox
{
    int version = 2;
    const char* offsetKey = "m_Offset";
    PPtr<GameObject> gameObject;
    uint8_t enabled = 1;
    float density = 1.0f;
    PPtr<PhysicsMaterial2D> material;
    bool isTrigger = false;
    bool usedByEffector = false;
    Vector2f offset = Vector2f(0.0f, 0.0f);
    Vector2f size = Vector2f(1.0f, 1.0f);

    static const char* GetTypeString() { return "BoxCollider2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(version);
        transfer.Transfer(gameObject, "m_GameObject");
        transfer.Transfer(enabled, "m_Enabled", 0x101);
        transfer.Align();
        transfer.Transfer(density, "m_Density");
        transfer.Transfer(material, "m_Material");
        transfer.Transfer(isTrigger, "m_IsTrigger");
        transfer.Transfer(usedByEffector, "m_UsedByEffector");
        transfer.Align();
        transfer.Transfer(offset, offsetKey);
        transfer.Transfer(size, "m_Size");
    }
};

void ReadStored(BoxCollider2D& box, StoredBox& stored)
{
    TypeTree tree(kMemTypeTree);
    objecttransfertests::StoredTree(stored, tree);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer;
    transfer.InitWrite(writer);
    transfer.Transfer(stored, "Base");
    ASSERT_TRUE(transfer.CompleteWriting());
    const objecttransfertests::Bytes written(bytes.begin(), bytes.end());
    EXPECT_EQ(objecttransfertests::SafeRead(box, tree, written), written.size());
    box.CheckConsistency();
}

using BoxCollider2DTest = Collider2DTest;

TEST_F(BoxCollider2DTest, WithoutABodyTheBoxHangsOnTheGroundInWorldSpace)
{
    // A quarter turn about z maps the local (x, y) to (-y, x): the box x in [0, 2], y in [-0.5, 0.5]
    // lands at x in [2.5, 3.5], y in [2, 4].
    const Quaternionf quarterTurn(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f));
    BoxCollider2D& box = AddBox(Vector3f(3.0f, 2.0f, 7.0f), quarterTurn);
    box.SetSize(Vector2f(2.0f, 1.0f));
    box.SetOffset(Vector2f(1.0f, 0.0f));

    ASSERT_EQ(box.GetShapeInstances().size(), 1u);
    const b2ShapeInstance& instance = *box.GetShapeInstances()[0];
    EXPECT_EQ(instance.body, GetGroundBody2D());
    EXPECT_EQ(instance.userData, &box);
    EXPECT_FLOAT_EQ(instance.friction, 0.4f);
    EXPECT_FLOAT_EQ(instance.density, 1.0f);
    EXPECT_FALSE(instance.sensor);
    const auto& polygon = static_cast<const b2PolygonShape&>(*instance.shape);
    ASSERT_EQ(polygon.count, 4);
    EXPECT_NEAR(polygon.centroid.x, 3.0f, 1e-5f);
    EXPECT_NEAR(polygon.centroid.y, 3.0f, 1e-5f);
    EXPECT_TRUE(box.OverlapPointCollider(Vector2f(3.4f, 3.9f)));
    EXPECT_FALSE(box.OverlapPointCollider(Vector2f(3.0f, 1.9f)));
    EXPECT_FALSE(box.OverlapPointCollider(Vector2f(2.4f, 3.0f)));

    // A move rebuilds the box where the object went; a move within the tolerance keeps it.
    TransformOf(box).SetPosition(Vector3f(-3.0f, 2.0f, 7.0f));
    ASSERT_EQ(box.GetShapeInstances().size(), 1u);
    EXPECT_TRUE(box.OverlapPointCollider(Vector2f(-3.0f, 3.0f)));
    EXPECT_FALSE(box.OverlapPointCollider(Vector2f(3.0f, 3.0f)));
    const b2ShapeInstance* kept = box.GetShapeInstances()[0];
    TransformOf(box).SetPosition(Vector3f(-3.0f, 2.000001f, 7.0f));
    EXPECT_EQ(box.GetShapeInstances()[0], kept);
}

TEST_F(BoxCollider2DTest, ShapesExistOnlyWhileEnabledAndActiveAndFollowTheTrigger)
{
    BoxCollider2D& box = AddBox(Vector3f(0.0f, 0.0f, 0.0f));
    b2RigidBody& ground = *GetGroundBody2D();
    ASSERT_EQ(box.GetShapeInstances().size(), 1u);
    EXPECT_EQ(ground.shapeInstanceCount, 1);

    box.SetIsTrigger(true);
    ASSERT_EQ(box.GetShapeInstances().size(), 1u);
    EXPECT_TRUE(box.GetShapeInstances()[0]->sensor);
    EXPECT_EQ(ground.shapeInstanceCount, 1);

    box.SetEnabled(false);
    EXPECT_TRUE(box.GetShapeInstances().empty());
    EXPECT_EQ(ground.shapeInstanceCount, 0);
    box.SetSize(Vector2f(3.0f, 3.0f));
    EXPECT_TRUE(box.GetShapeInstances().empty()) << "a disabled collider builds nothing";
    box.SetEnabled(true);
    ASSERT_EQ(box.GetShapeInstances().size(), 1u);
    EXPECT_TRUE(box.OverlapPointCollider(Vector2f(1.4f, 1.4f)));

    box.GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_TRUE(box.GetShapeInstances().empty());
    EXPECT_EQ(ground.shapeInstanceCount, 0);
}

// The corners must make a valid polygon; a box that cannot makes no shape and says so until a size
// that can.
TEST_F(BoxCollider2DTest, ATooSmallBoxMakesNoShapeUntilItGrows)
{
    BoxCollider2D& box = AddBox(Vector3f(0.0f, 0.0f, 0.0f));
    box.SetSize(Vector2f(0.001f, 0.001f));
    EXPECT_TRUE(box.GetShapeInstances().empty());
    EXPECT_TRUE(box.GetShapeCreationFailed());
    box.SetSize(Vector2f(0.01f, 0.01f));
    EXPECT_EQ(box.GetShapeInstances().size(), 1u);
    EXPECT_FALSE(box.GetShapeCreationFailed());

    box.SetSize(Vector2f(0.0f, 5.0f));
    EXPECT_EQ(box.GetSize(), Vector2f(0.0001f, 5.0f));
    box.SetSize(Vector2f(std::numeric_limits<float>::quiet_NaN(), 1.0f));
    EXPECT_EQ(box.GetSize(), Vector2f(0.0001f, 5.0f)) << "NaN is refused";
    box.SetOffset(Vector2f(std::numeric_limits<float>::quiet_NaN(), 0.0f));
    EXPECT_EQ(box.GetOffset(), Vector2f(0.0f, 0.0f));
}

TEST(BoxCollider2DStoredTest, StoredValuesAreClampedAndTheFormerOffsetKeyIsRead)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        StoredBox stored;
        float density;
        Vector2f offset;
        Vector2f size;
    };
    const auto stored = [](float density, Vector2f offset, Vector2f size, int version = 2)
    {
        StoredBox box;
        box.version = version;
        box.offsetKey = version < 2 ? "m_Center" : "m_Offset";
        box.density = density;
        box.offset = offset;
        box.size = size;
        return box;
    };
    const Case cases[] = {
        {"version 1 keeps the offset under m_Center", stored(2.0f, Vector2f(1.0f, -2.0f), Vector2f(3.0f, 4.0f), 1),
         2.0f, Vector2f(1.0f, -2.0f), Vector2f(3.0f, 4.0f)},
        {"a negative density is none", stored(-1.0f, Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)), 0.0f,
         Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)},
        {"densities stop at a million", stored(2e7f, Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)), 1000000.0f,
         Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)},
        {"a NaN density is the default", stored(kNaN, Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)), 1.0f,
         Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)},
        {"a non-finite offset is the centre", stored(1.0f, Vector2f(kInfinity, 1.0f), Vector2f(1.0f, 1.0f)), 1.0f,
         Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)},
        {"a non-finite size is the unit box", stored(1.0f, Vector2f(0.0f, 0.0f), Vector2f(2.0f, kNaN)), 1.0f,
         Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)},
        {"a flat side keeps its smallest width", stored(1.0f, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 5.0f)), 1.0f,
         Vector2f(0.0f, 0.0f), Vector2f(0.0001f, 5.0f)},
    };
    for (Case c : cases)
    {
        Owned<BoxCollider2D> box = objecttransfertests::NewReset<BoxCollider2D>();
        ReadStored(*box, c.stored);
        EXPECT_EQ(box->GetDensity(), c.density) << c.what;
        EXPECT_EQ(box->GetOffset(), c.offset) << c.what;
        EXPECT_EQ(box->GetSize(), c.size) << c.what;
    }
}

TEST(BoxCollider2DStoredTest, TheBoxSurvivesEveryBackendIncludingTheOtherByteOrder)
{
    Owned<BoxCollider2D> box = objecttransfertests::NewReset<BoxCollider2D>();
    StoredBox stored;
    stored.density = 3.0f;
    stored.isTrigger = true;
    stored.offset = Vector2f(0.5f, -1.5f);
    stored.size = Vector2f(2.0f, 0.25f);
    ReadStored(*box, stored);
    objecttransfertests::ExpectRoundTripInEveryBackend<BoxCollider2D>(
        *box,
        [](BoxCollider2D& read)
        {
            EXPECT_EQ(read.GetDensity(), 3.0f);
            EXPECT_TRUE(read.GetIsTrigger());
            EXPECT_EQ(read.GetOffset(), Vector2f(0.5f, -1.5f));
            EXPECT_EQ(read.GetSize(), Vector2f(2.0f, 0.25f));
        });
}
} // namespace
