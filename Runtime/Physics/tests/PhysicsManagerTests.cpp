#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/PhysX/ControllerManager.h"
#include "Platform/PhysX/Foundation.h"
#include "Platform/PhysX/Physics.h"
#include "Runtime/Physics/tests/PhysicsTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace physicstests;

// The stored settings as older or hand-written data has them; each key can be renamed and the matrix
// can hold any number of rows.
struct StoredSettings
{
    int version = 3;
    const char* bounceKey = "m_BounceThreshold";
    const char* triggerKey = "m_QueriesHitTriggers";
    Vector3f gravity = Vector3f(0.0f, -9.81f, 0.0f);
    PhysicMaterialReference material;
    float bounce = 2.0f;
    float sleep = 0.005f;
    float contactOffset = 0.01f;
    int32_t iterations = 6;
    int32_t velocityIterations = 1;
    bool backfaces = false;
    bool triggers = true;
    bool adaptiveForce = false;
    bool pcm = true;
    std::vector<uint32_t> rows = std::vector<uint32_t>(32, 0xFFFFFFFFu);

    static const char* GetTypeString() { return "PhysicsManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(version);
        transfer.Transfer(gravity, "m_Gravity");
        transfer.Transfer(material, "m_DefaultMaterial");
        transfer.Transfer(bounce, bounceKey);
        transfer.Transfer(sleep, "m_SleepThreshold");
        transfer.Transfer(contactOffset, "m_DefaultContactOffset");
        transfer.Transfer(iterations, "m_DefaultSolverIterations");
        transfer.Transfer(velocityIterations, "m_DefaultSolverVelocityIterations");
        transfer.Transfer(backfaces, "m_QueriesHitBackfaces");
        transfer.Transfer(triggers, triggerKey);
        transfer.Transfer(adaptiveForce, "m_EnableAdaptiveForce");
        transfer.Transfer(pcm, "m_EnablePCM");
        transfer.Align();
        dynamic_array<uint32_t> matrix(kMemTempAlloc);
        for (uint32_t row : rows)
            matrix.push_back(row);
        transfer.Transfer(matrix, "m_LayerCollisionMatrix");
    }
};

void ReadStored(PhysicsManager& manager, StoredSettings& stored)
{
    ReadStoredLayout(manager, stored);
}

class PhysicsManagerTest : public PhysicsTest
{
};

TEST_F(PhysicsManagerTest, SettingsSurviveEveryBackendIncludingTheOtherByteOrder)
{
    StoredSettings stored;
    stored.gravity = Vector3f(1.0f, -3.0f, 0.5f);
    stored.bounce = 4.0f;
    stored.sleep = 0.25f;
    stored.contactOffset = 0.05f;
    stored.iterations = 12;
    stored.velocityIterations = 3;
    stored.backfaces = true;
    stored.triggers = false;
    stored.pcm = false;
    stored.rows[8] = 0xFFFFFDFFu;
    ReadStored(*m_Manager, stored);

    objecttransfertests::ExpectRoundTripInEveryBackend<PhysicsManager>(
        *m_Manager,
        [](PhysicsManager& read)
        {
            EXPECT_EQ(read.GetGravity(), Vector3f(1.0f, -3.0f, 0.5f));
            EXPECT_FLOAT_EQ(read.GetBounceThreshold(), 4.0f);
            EXPECT_FLOAT_EQ(read.GetSleepThreshold(), 0.25f);
            EXPECT_FLOAT_EQ(read.GetDefaultContactOffset(), 0.05f);
            EXPECT_EQ(read.GetDefaultSolverIterations(), 12);
            EXPECT_EQ(read.GetDefaultSolverVelocityIterations(), 3);
            EXPECT_TRUE(read.GetQueriesHitBackfaces());
            EXPECT_FALSE(read.GetQueriesHitTriggers());
            EXPECT_FALSE(read.GetEnablePCM());
            EXPECT_TRUE(read.GetIgnoreLayerCollision(8, 9));
            EXPECT_FALSE(read.GetIgnoreLayerCollision(9, 8));
        });
}

TEST_F(PhysicsManagerTest, StoredValuesAreClampedRenamedAndChecked)
{
    struct Case
    {
        const char* what;
        void (*store)(StoredSettings&);
        void (*check)(const PhysicsManager&);
        const char* error;
    };
    const Case cases[] = {
        {"no iterations", [](StoredSettings& s) { s.iterations = s.velocityIterations = 0; },
         [](const PhysicsManager& m)
         {
             EXPECT_EQ(m.GetDefaultSolverIterations(), 1);
             EXPECT_EQ(m.GetDefaultSolverVelocityIterations(), 1);
         },
         nullptr},
        {"too many iterations", [](StoredSettings& s) { s.iterations = s.velocityIterations = 300; },
         [](const PhysicsManager& m)
         {
             EXPECT_EQ(m.GetDefaultSolverIterations(), 255);
             EXPECT_EQ(m.GetDefaultSolverVelocityIterations(), 255);
         },
         nullptr},
        {"version 1 trigger key",
         [](StoredSettings& s)
         {
             s.version = 1;
             s.triggerKey = "m_RaycastsHitTriggers";
             s.triggers = false;
         },
         [](const PhysicsManager& m) { EXPECT_FALSE(m.GetQueriesHitTriggers()); }, nullptr},
        {"former bounce key",
         [](StoredSettings& s)
         {
             s.bounceKey = "m_BounceTreshold";
             s.bounce = 5.0f;
         },
         [](const PhysicsManager& m) { EXPECT_FLOAT_EQ(m.GetBounceThreshold(), 5.0f); }, nullptr},
        {"zero contact offset", [](StoredSettings& s) { s.contactOffset = 0.0f; },
         [](const PhysicsManager& m) { EXPECT_FLOAT_EQ(m.GetDefaultContactOffset(), 0.01f); },
         "The default contact offset must be greater than zero"},
        {"NaN contact offset", [](StoredSettings& s) { s.contactOffset = std::numeric_limits<float>::quiet_NaN(); },
         [](const PhysicsManager& m) { EXPECT_FLOAT_EQ(m.GetDefaultContactOffset(), 0.01f); },
         "The default contact offset must be greater than zero"},
        {"two stored rows",
         [](StoredSettings& s) {
             s.rows = {0xFFFFFFFEu, 0xFFFFFFFFu};
         },
         [](const PhysicsManager& m)
         {
             EXPECT_TRUE(m.GetIgnoreLayerCollision(0, 0));
             for (int layer = 2; layer < 32; layer++)
                 EXPECT_FALSE(m.GetIgnoreLayerCollision(layer, 31)) << layer;
         },
         nullptr},
        {"forty stored rows",
         [](StoredSettings& s)
         {
             s.rows.assign(40, 0u);
             s.rows[31] = 0xFFFFFFFFu;
         },
         [](const PhysicsManager& m)
         {
             EXPECT_TRUE(m.GetIgnoreLayerCollision(30, 0));
             EXPECT_FALSE(m.GetIgnoreLayerCollision(31, 0));
         },
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Owned<PhysicsManager> manager = objecttransfertests::NewReset<PhysicsManager>();
        StoredSettings stored;
        c.store(stored);
        LogCapture log;
        ReadStored(*manager, stored);
        c.check(*manager);
        EXPECT_EQ(log.Count(c.error != nullptr ? c.error : "contact offset"), c.error != nullptr ? 1 : 0);
    }
}

TEST_F(PhysicsManagerTest, LayerNumbersOutsideTheMatrixAreAnErrorAndCollide)
{
    LogCapture log;
    EXPECT_FALSE(m_Manager->GetIgnoreLayerCollision(3, 32));
    EXPECT_FALSE(m_Manager->GetIgnoreLayerCollision(-1, 3));
    EXPECT_EQ(log.Count("layer numbers must be between 0 and 31"), 2);
}

TEST_F(PhysicsManagerTest, ALevelThatLeavesTheSceneEmptyGetsANewSceneWithTheManagersFlags)
{
    StoredSettings stored;
    stored.pcm = false;
    stored.adaptiveForce = true;
    stored.gravity = Vector3f(0.0f, -2.0f, 0.0f);
    ReadStored(*m_Manager, stored);
    physx::Scene* before = PhysicsManager::GetScene();
    ASSERT_NE(before, nullptr);
    EXPECT_NE(before->GetFlags() & physx::kSceneEnablePersistentContacts, 0u);

    m_Manager->RecreateSceneIfEmpty();
    physx::Scene* after = PhysicsManager::GetScene();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetFlags(), physx::kSceneEnableContinuousCollision | physx::kSceneAdaptiveForce);
    EXPECT_EQ(after->GetGravity(), physx::Vec3(0.0f, -2.0f, 0.0f));

    // A scene that still holds a collider stays.
    AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    m_Manager->RecreateSceneIfEmpty();
    EXPECT_EQ(PhysicsManager::GetScene(), after);
    // The next tests start from the start-up scene's flags.
    DestroyGameObject(m_GameObjects.back());
    m_GameObjects.pop_back();
    PhysicsManager::ReleasePhysicsScene();
    PhysicsManager::CreatePhysicsScene(false, true);
}

// The world is taken down and, with another foundation in the way, cannot come up again.
class FailedStartTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsManager::CleanupClass();
        m_Blocker = physx::Foundation::Create(physx::kPhysicsVersion, m_Allocator, m_Errors);
        ASSERT_NE(m_Blocker, nullptr);
        PhysicsManager::InitializeClass();
        PhysicsTest::SetUp();
    }
    void TearDown() override
    {
        PhysicsTest::TearDown();
        PhysicsManager::CleanupClass();
        m_Blocker->Release();
        PhysicsManager::InitializeClass();
    }

    struct Allocator : physx::PxAllocatorCallback
    {
        void* Allocate(std::size_t size, const char*, const char*, int) override
        {
            return std::aligned_alloc(16, (size + 15) & ~size_t(15));
        }
        void Deallocate(void* pointer) override { std::free(pointer); }
    } m_Allocator;
    struct Errors : physx::PxErrorCallback
    {
        void ReportError(physx::ErrorCode, const char*, const char*, int) override {}
    } m_Errors;
    physx::Foundation* m_Blocker = nullptr;
    LogCapture m_Log;
};

TEST_F(FailedStartTest, WithoutAWorldNothingIsHitAndNoColliderHasAShape)
{
    EXPECT_EQ(m_Log.Count("Couldn't load physics"), 1);
    EXPECT_EQ(PhysicsManager::GetScene(), nullptr);
    EXPECT_EQ(PhysicsManager::GetPhysicsSDK(), nullptr);

    BoxCollider& box = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(box.GetShape(), nullptr);
    const Ray ray{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f)};
    RaycastHit hit{};
    EXPECT_FALSE(m_Manager->Raycast(ray, hit, -1, kQueryTriggerUseGlobal, 100.0f));
    EXPECT_FALSE(m_Manager->RaycastTest(ray, -1, kQueryTriggerUseGlobal, 100.0f));
    EXPECT_TRUE(m_Manager->RaycastAll(ray, -1, kQueryTriggerUseGlobal, 100.0f).empty());

    // Settings that need the world are ignored without one.
    StoredSettings stored;
    stored.iterations = 300;
    stored.contactOffset = 0.0f;
    ReadStored(*m_Manager, stored);
    EXPECT_EQ(m_Manager->GetDefaultSolverIterations(), 6);
    EXPECT_EQ(m_Log.Count("contact offset"), 0);
}
} // namespace

namespace
{
TEST(ControllerManager, EachSceneHasOneAndANewSceneGetsItsOwn)
{
    physx::Scene* scene = PhysicsManager::GetScene();
    ASSERT_NE(scene, nullptr);
    physx::ControllerManager* manager = PhysicsManager::GetControllerManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&manager->GetScene(), scene);
    EXPECT_EQ(physx::ControllerManager::Create(*scene), nullptr);

    PhysicsManager::ReleasePhysicsScene();
    EXPECT_EQ(PhysicsManager::GetControllerManager(), nullptr);
    PhysicsManager::CreatePhysicsScene(false, true);
    ASSERT_NE(PhysicsManager::GetControllerManager(), nullptr);
    EXPECT_EQ(&PhysicsManager::GetControllerManager()->GetScene(), PhysicsManager::GetScene());
}
} // namespace
