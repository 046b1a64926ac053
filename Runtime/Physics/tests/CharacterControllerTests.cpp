#include <gtest/gtest.h>

#include "Platform/PhysX/ControllerManager.h"
#include "Platform/PhysX/Physics.h"
#include "Platform/PhysX/Shape.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/Physics/CharacterControllerCallbacks.h"
#include "Runtime/Physics/tests/PhysicsMessageLog.h"
#include "Runtime/Physics/tests/PhysicsTestSupport.h"

namespace
{
using physicstests::PhysicsTest;

// A controller as the controller library would make one for the collider's component: its actor carries
// the collider's shape.
physx::Controller ControllerFor(Collider& collider)
{
    return physx::Controller{collider.GetShape()->GetActor(), &collider};
}

class CharacterControllerTest : public PhysicsTest
{
protected:
    void TearDown() override
    {
        GetControllerHitReport().GetRecords().clear();
        PhysicsTest::TearDown();
    }
};

TEST_F(CharacterControllerTest, TheFilterTakesTheLayerTableThenTheIgnoredPairs)
{
    const struct
    {
        const char* name;
        bool layerRowAllowsB;
        bool ignorePair;
        bool collide;
    } cases[] = {
        {"both allowed", true, false, true},
        {"the layer table's bit off", false, false, false},
        {"the layer table's bit off, whatever the ignore list holds", false, true, false},
        {"the pair ignored", true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Collider& a = AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, 0.0f), 3, "A");
        Collider& b = AddCollider<SphereCollider>(Vector3f(5.0f, 0.0f, 0.0f), 5, "B");
        m_Manager->SetLayerCollisionRow(3, c.layerRowAllowsB ? 0xFFFFFFFFu : ~(1u << 5));
        // Ignoring is symmetric: each collider names the other.
        a.IgnoreCollision(b, c.ignorePair);
        b.IgnoreCollision(a, c.ignorePair);
        const physx::Controller controllerA = ControllerFor(a);
        const physx::Controller controllerB = ControllerFor(b);
        EXPECT_EQ(GetControllerFilterCallback().filter(controllerA, controllerB), c.collide);
        m_Manager->SetLayerCollisionRow(3, 0xFFFFFFFFu);
    }
}

TEST_F(CharacterControllerTest, HitsAreRecordedOnlyForGameObjectsThatHandleTheMessage)
{
    Collider& mover = AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, 0.0f), 0, "Mover");
    Collider& wall = AddCollider<SphereCollider>(Vector3f(2.0f, 0.0f, 0.0f), 0, "Wall");
    Collider& other = AddCollider<SphereCollider>(Vector3f(-2.0f, 0.0f, 0.0f), 0, "Other");
    physx::Controller moving = ControllerFor(mover);
    physx::Controller otherController = ControllerFor(other);

    physx::ControllerShapeHit shapeHit;
    shapeHit.controller = &moving;
    shapeHit.shape = wall.GetShape();
    shapeHit.worldPos = physx::ExtendedVec3{1.5, 0.25, -0.125};
    shapeHit.worldNormal = physx::Vec3(-1.0f, 0.0f, 0.0f);
    shapeHit.dir = physx::Vec3(1.0f, 0.0f, 0.0f);
    shapeHit.length = 0.75f;
    GetControllerHitReport().onShapeHit(shapeHit);
    EXPECT_TRUE(GetControllerHitReport().GetRecords().empty()) << "the mover has no handler yet";

    Add<PhysicsMessageLog>(mover.GetGameObject());
    GetControllerHitReport().onShapeHit(shapeHit);
    physx::ControllersHit controllersHit;
    controllersHit.controller = &moving;
    controllersHit.other = &otherController;
    controllersHit.worldPos = physx::ExtendedVec3{-1.0, 0.0, 0.0};
    GetControllerHitReport().onControllerHit(controllersHit);
    physx::ControllerObstacleHit obstacleHit;
    obstacleHit.controller = &moving;
    GetControllerHitReport().onObstacleHit(obstacleHit);

    const dynamic_array<ControllerHitRecord>& records = GetControllerHitReport().GetRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].other, &wall);
    EXPECT_EQ(records[0].point, Vector3f(1.5f, 0.25f, -0.125f));
    EXPECT_EQ(records[0].normal, Vector3f(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(records[0].direction, Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(records[0].length, 0.75f);
    EXPECT_EQ(records[1].other, &other);
    EXPECT_EQ(records[1].point, Vector3f(-1.0f, 0.0f, 0.0f));
}

// A command line that names the option the test gives it.
class OneOptionCommandLine : public CommandLineService
{
public:
    explicit OneOptionCommandLine(const char* option) : m_Option(option) {}
    bool HasOption(const char* name) const override { return std::string_view(name) == m_Option; }
    EngineString FirstOptionValue(const char*) const override { return EngineString(); }

private:
    std::string_view m_Option;
};

TEST_F(CharacterControllerTest, EachSceneTriesTheDebuggerAndTurnsItsStreamsOnOnlyInAnInteractiveRun)
{
    physx::DebuggerConnectionManager& debugger = *PhysicsManager::GetPhysicsSDK()->GetDebuggerConnectionManager();
    constexpr uint32_t kAllStreams =
        physx::kDebuggerTransmitContacts | physx::kDebuggerTransmitSceneQueries | physx::kDebuggerTransmitConstraints;
    EXPECT_EQ(debugger.GetFlags(), kAllStreams) << "the world's start-up made a scene";
    EXPECT_FALSE(debugger.IsConnected());

    for (const char* option : {"batchmode", "automated", "no-such-option"})
    {
        SCOPED_TRACE(option);
        debugger.SetFlag(physx::kDebuggerTransmitContacts, false);
        debugger.SetFlag(physx::kDebuggerTransmitSceneQueries, false);
        debugger.SetFlag(physx::kDebuggerTransmitConstraints, false);
        const OneOptionCommandLine commandLine(option);
        SetCommandLineService(&commandLine);
        PhysicsManager::ReleasePhysicsScene();
        PhysicsManager::CreatePhysicsScene(false, true);
        SetCommandLineService(nullptr);
        EXPECT_EQ(debugger.GetFlags(), std::string_view(option) == "no-such-option" ? kAllStreams : 0u);
        EXPECT_FALSE(debugger.IsConnected());
        ASSERT_NE(PhysicsManager::GetControllerManager(), nullptr);
        EXPECT_EQ(&PhysicsManager::GetControllerManager()->GetScene(), PhysicsManager::GetScene());
    }
}
} // namespace
