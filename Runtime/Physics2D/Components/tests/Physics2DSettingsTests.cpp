#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Physics2D/Common/b2SolverTuning.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"

namespace
{
using objecttransfertests::Owned;

// The settings as older or hand-written data stores them: the query keys and the callback key can
// carry their former names and the matrix any number of rows.
struct StoredSettings
{
    int version = 2;
    const char* hitTriggersKey = "m_QueriesHitTriggers";
    const char* startInCollidersKey = "m_QueriesStartInColliders";
    const char* changeStopsKey = "m_ChangeStopsCallbacks";
    Vector2f gravity = Vector2f(0.0f, -9.81f);
    PPtr<PhysicsMaterial2D> material;
    int32_t velocityIterations = 8;
    int32_t positionIterations = 3;
    float velocityThreshold = 1.0f;
    float maxLinearCorrection = 0.2f;
    float maxAngularCorrection = 8.0f;
    float maxTranslationSpeed = 100.0f;
    float maxRotationSpeed = 360.0f;
    float minPenetrationForPenalty = 0.01f;
    float baumgarteScale = 0.2f;
    float baumgarteTimeOfImpactScale = 0.75f;
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 2.0f;
    bool hitTriggers = true;
    bool startInColliders = true;
    bool changeStops = false;
    std::vector<uint32_t> rows = std::vector<uint32_t>(32, 0xFFFFFFFFu);

    static const char* GetTypeString() { return "Physics2DSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(version);
        transfer.Transfer(gravity, "m_Gravity");
        transfer.Transfer(material, "m_DefaultMaterial");
        transfer.Transfer(velocityIterations, "m_VelocityIterations");
        transfer.Transfer(positionIterations, "m_PositionIterations");
        transfer.Transfer(velocityThreshold, "m_VelocityThreshold");
        transfer.Transfer(maxLinearCorrection, "m_MaxLinearCorrection");
        transfer.Transfer(maxAngularCorrection, "m_MaxAngularCorrection");
        transfer.Transfer(maxTranslationSpeed, "m_MaxTranslationSpeed");
        transfer.Transfer(maxRotationSpeed, "m_MaxRotationSpeed");
        transfer.Transfer(minPenetrationForPenalty, "m_MinPenetrationForPenalty");
        transfer.Transfer(baumgarteScale, "m_BaumgarteScale");
        transfer.Transfer(baumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
        transfer.Transfer(timeToSleep, "m_TimeToSleep");
        transfer.Transfer(linearSleepTolerance, "m_LinearSleepTolerance");
        transfer.Transfer(angularSleepTolerance, "m_AngularSleepTolerance");
        transfer.Transfer(hitTriggers, hitTriggersKey);
        transfer.Transfer(startInColliders, startInCollidersKey);
        transfer.Transfer(changeStops, changeStopsKey);
        transfer.Align();
        dynamic_array<uint32_t> matrix(kMemTempAlloc);
        for (uint32_t row : rows)
            matrix.push_back(row);
        transfer.Transfer(matrix, "m_LayerCollisionMatrix");
    }
};

// Reads the stored layout through the converting reader, then checks it as loading does.
void ReadStored(Physics2DSettings& settings, StoredSettings& stored)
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
    EXPECT_EQ(objecttransfertests::SafeRead(settings, tree, written), written.size());
    settings.CheckConsistency();
}

class Physics2DSettingsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        b2GetSolverTuning() = b2SolverTuning();
        b2PhysicsWorld* world = GetWorld2D();
        for (b2RigidBody* body : m_Bodies)
            world->DestroyBody(body);
        world->gravity = b2Vector2(0.0f, -9.81f);
    }

    b2RigidBody* SleepingBody(b2BodyKind kind, float gravityScale)
    {
        b2RigidBodyDef def;
        def.kind = kind;
        def.gravityScale = gravityScale;
        b2RigidBody* body = GetWorld2D()->CreateBody(def);
        PutBodyToSleep(body);
        m_Bodies.push_back(body);
        return body;
    }

    std::vector<b2RigidBody*> m_Bodies;
};

TEST_F(Physics2DSettingsTest, SettingsSurviveEveryBackendIncludingTheOtherByteOrder)
{
    Owned<Physics2DSettings> settings = objecttransfertests::NewReset<Physics2DSettings>();
    StoredSettings stored;
    stored.gravity = Vector2f(1.5f, -3.0f);
    stored.velocityIterations = 12;
    stored.positionIterations = 5;
    stored.velocityThreshold = 2.5f;
    stored.minPenetrationForPenalty = 0.05f;
    stored.angularSleepTolerance = 4.0f;
    stored.hitTriggers = false;
    stored.changeStops = true;
    stored.rows[3] = ~(1u << 5);
    ReadStored(*settings, stored);

    objecttransfertests::ExpectRoundTripInEveryBackend<Physics2DSettings>(
        *settings,
        [](Physics2DSettings& read)
        {
            EXPECT_EQ(read.GetGravity(), Vector2f(1.5f, -3.0f));
            EXPECT_EQ(read.GetVelocityIterations(), 12);
            EXPECT_EQ(read.GetPositionIterations(), 5);
            EXPECT_FLOAT_EQ(read.GetVelocityThreshold(), 2.5f);
            EXPECT_FLOAT_EQ(read.GetMinPenetrationForPenalty(), 0.05f);
            EXPECT_FALSE(read.GetQueriesHitTriggers());
            EXPECT_TRUE(read.GetQueriesStartInColliders());
            EXPECT_TRUE(read.GetChangeStopsCallbacks());
            EXPECT_TRUE(read.GetIgnoreLayerCollision(3, 5));
            EXPECT_FALSE(read.GetIgnoreLayerCollision(5, 3));
        });
}

TEST_F(Physics2DSettingsTest, StoredValuesAreClampedRenamedAndChecked)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        void (*store)(StoredSettings&);
        void (*check)(const Physics2DSettings&);
    };
    const Case cases[] = {
        {"no iterations", [](StoredSettings& s) { s.velocityIterations = 0; },
         [](const Physics2DSettings& m) { EXPECT_EQ(m.GetVelocityIterations(), 1); }},
        {"negative iterations", [](StoredSettings& s) { s.positionIterations = -3; },
         [](const Physics2DSettings& m) { EXPECT_EQ(m.GetPositionIterations(), 1); }},
        {"iterations that would stall the step", [](StoredSettings& s) { s.velocityIterations = 1000000; },
         [](const Physics2DSettings& m) { EXPECT_EQ(m.GetVelocityIterations(), 255); }},
        {"penetration above one", [](StoredSettings& s) { s.minPenetrationForPenalty = 5.0f; },
         [](const Physics2DSettings& m) { EXPECT_FLOAT_EQ(m.GetMinPenetrationForPenalty(), 1.0f); }},
        {"zero penetration", [](StoredSettings& s) { s.minPenetrationForPenalty = 0.0f; },
         [](const Physics2DSettings& m) { EXPECT_FLOAT_EQ(m.GetMinPenetrationForPenalty(), 0.0001f); }},
        {"huge threshold", [](StoredSettings& s) { s.velocityThreshold = 1e9f; },
         [](const Physics2DSettings& m) { EXPECT_FLOAT_EQ(m.GetVelocityThreshold(), 1000000.0f); }},
        {"NaN threshold", [](StoredSettings& s) { s.velocityThreshold = kNaN; },
         [](const Physics2DSettings& m) { EXPECT_FLOAT_EQ(m.GetVelocityThreshold(), 1.0f); }},
        {"NaN gravity", [](StoredSettings& s) { s.gravity = Vector2f(kNaN, 0.0f); },
         [](const Physics2DSettings& m) { EXPECT_EQ(m.GetGravity(), Vector2f(0.0f, -9.81f)); }},
        {"version 1 query keys",
         [](StoredSettings& s)
         {
             s.version = 1;
             s.hitTriggersKey = "m_RaycastsHitTriggers";
             s.startInCollidersKey = "m_RaycastsStartInColliders";
             s.hitTriggers = false;
             s.startInColliders = false;
         },
         [](const Physics2DSettings& m)
         {
             EXPECT_FALSE(m.GetQueriesHitTriggers());
             EXPECT_FALSE(m.GetQueriesStartInColliders());
         }},
        {"former callback key",
         [](StoredSettings& s)
         {
             s.changeStopsKey = "m_DeleteStopsCallbacks";
             s.changeStops = true;
         },
         [](const Physics2DSettings& m) { EXPECT_TRUE(m.GetChangeStopsCallbacks()); }},
        {"two stored rows",
         [](StoredSettings& s) {
             s.rows = {0xFFFFFFFEu, 0xFFFFFFFFu};
         },
         [](const Physics2DSettings& m)
         {
             EXPECT_TRUE(m.GetIgnoreLayerCollision(0, 0));
             EXPECT_FALSE(m.GetIgnoreLayerCollision(31, 31));
         }},
        {"forty stored rows",
         [](StoredSettings& s)
         {
             s.rows.assign(40, 0u);
             s.rows[31] = 0xFFFFFFFFu;
         },
         [](const Physics2DSettings& m)
         {
             EXPECT_TRUE(m.GetIgnoreLayerCollision(30, 0));
             EXPECT_FALSE(m.GetIgnoreLayerCollision(31, 0));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Owned<Physics2DSettings> settings = objecttransfertests::NewReset<Physics2DSettings>();
        StoredSettings stored;
        c.store(stored);
        ReadStored(*settings, stored);
        c.check(*settings);
    }
}

TEST_F(Physics2DSettingsTest, LayerNumbersOutsideTheMatrixAreAnErrorAndCollide)
{
    Owned<Physics2DSettings> settings = objecttransfertests::NewReset<Physics2DSettings>();
    for (const auto& [layer1, layer2] : {std::pair{3, 32}, std::pair{-1, 0}})
    {
        LogCapture log;
        EXPECT_FALSE(settings->GetIgnoreLayerCollision(layer1, layer2));
        EXPECT_EQ(log.Count("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"), 1);
    }
}

TEST_F(Physics2DSettingsTest, ANewObjectHoldsEveryRowBeforeAnyLoadOrReset)
{
    Owned<Physics2DSettings> settings(objecttransfertests::ProduceNew<Physics2DSettings>());
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(31, 31));
}

TEST_F(Physics2DSettingsTest, LoadingPushesTheTuningIntoTheSolverInRadians)
{
    Owned<Physics2DSettings> settings = objecttransfertests::NewReset<Physics2DSettings>();
    StoredSettings stored;
    stored.minPenetrationForPenalty = 0.03f;
    stored.maxTranslationSpeed = 4.0f;
    stored.maxRotationSpeed = 180.0f;
    stored.maxAngularCorrection = 90.0f;
    stored.angularSleepTolerance = 45.0f;
    ReadStored(*settings, stored);
    settings->AwakeAfterLoad(kDidLoadFromCode);

    const b2SolverTuning& tuning = b2GetSolverTuning();
    EXPECT_FLOAT_EQ(tuning.skinValue, 0.03f);
    EXPECT_FLOAT_EQ(tuning.maxTranslationSquared, 16.0f);
    EXPECT_NEAR(tuning.maxRotation, 3.1415927f, 1e-5f);
    EXPECT_NEAR(tuning.maxRotationSquared, 9.869604f, 1e-4f);
    EXPECT_NEAR(tuning.maxAngularCorrection, 1.5707964f, 1e-5f);
    EXPECT_NEAR(tuning.angularSleepTolerance, 0.7853982f, 1e-5f);
}

TEST_F(Physics2DSettingsTest, GravityWakesOnlyTheDynamicBodiesItMoves)
{
    b2RigidBody* falling = SleepingBody(b2BodyKind::Dynamic, 1.0f);
    b2RigidBody* floating = SleepingBody(b2BodyKind::Dynamic, 0.0f);
    b2RigidBody* kinematic = SleepingBody(b2BodyKind::Kinematic, 1.0f);
    Owned<Physics2DSettings> settings = objecttransfertests::NewReset<Physics2DSettings>();

    settings->SetGravity(Vector2f(0.0f, 0.0f));
    settings->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(GetWorld2D()->gravity, b2Vector2(0.0f, 0.0f));
    EXPECT_FALSE(falling->IsAwake());

    settings->SetGravity(Vector2f(0.0f, -1.0f));
    settings->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(GetWorld2D()->gravity, b2Vector2(0.0f, -1.0f));
    EXPECT_TRUE(falling->IsAwake());
    EXPECT_FALSE(floating->IsAwake());
    EXPECT_FALSE(kinematic->IsAwake());
}

TEST(Physics2DWorldStateTest, TheWorldHasAStaticSleepingGroundBody)
{
    ASSERT_NE(GetWorld2D(), nullptr);
    ASSERT_NE(GetGroundBody2D(), nullptr);
    EXPECT_EQ(GetGroundBody2D()->world, GetWorld2D());
    EXPECT_EQ(GetGroundBody2D()->kind, b2BodyKind::Static);
    EXPECT_FALSE(GetGroundBody2D()->IsAwake());
    EXPECT_EQ(GetWorld2D()->bodyCount, 1);
}

// After the scenes unload, an empty world takes the loaded settings' gravity by being made again; one
// that holds a body, or a process without loaded settings, keeps its world.
TEST(Physics2DWorldStateTest, OnlyAnEmptyWorldIsMadeAgainWithTheSettingsGravity)
{
    const auto unloadScenes = [] { EngineCallbacks::Get().didUnloadScenes.Invoke(); };
    Owned<Physics2DSettings> settings = objecttransfertests::NewReset<Physics2DSettings>();
    settings->SetGravity(Vector2f(0.0f, -3.0f));

    unloadScenes();
    EXPECT_EQ(GetWorld2D()->gravity, b2Vector2(0.0f, -9.81f)) << "no settings are loaded";

    SetGameManagerByIndex(kPhysics2DSettingsManager, settings.get());
    b2RigidBodyDef def;
    def.kind = b2BodyKind::Dynamic;
    b2RigidBody* body = GetWorld2D()->CreateBody(def);
    unloadScenes();
    EXPECT_EQ(GetWorld2D()->gravity, b2Vector2(0.0f, -9.81f)) << "the world holds a body";
    EXPECT_EQ(body->world, GetWorld2D());
    GetWorld2D()->DestroyBody(body);

    unloadScenes();
    EXPECT_EQ(GetWorld2D()->gravity, b2Vector2(0.0f, -3.0f));
    ASSERT_NE(GetGroundBody2D(), nullptr);
    EXPECT_EQ(GetGroundBody2D()->world, GetWorld2D());
    EXPECT_EQ(GetWorld2D()->bodyCount, 1);

    SetGameManagerByIndex(kPhysics2DSettingsManager, nullptr);
    GetWorld2D()->gravity = b2Vector2(0.0f, -9.81f);
}
} // namespace
