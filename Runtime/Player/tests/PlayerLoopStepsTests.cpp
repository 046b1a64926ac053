#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Director/Playable.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/CameraListService.h"
#include "Runtime/CloudServices/CloudServicesLoopSteps.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/GI/GILoopSteps.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/TextureService.h"
#include "Runtime/IMGUI/ImmediateModeGUIService.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/tests/DriftingWorld.h"
#include "Runtime/Player/tests/ScopedGameManager.h"
#include "Runtime/Shaders/ShaderObjectService.h"
#include "Runtime/Shaders/Wind/WindManager.h"
#include "Runtime/TextRendering/TextRenderingModule.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

namespace
{
std::vector<std::string> s_Calls;
double s_RealTime = 0.0;

void Record(const char* call)
{
    s_Calls.emplace_back(call);
}

class RecordingCameraList : public CameraListService
{
public:
    bool NeedsFrameReset() override { return true; }
    void ResetFrame() override { Record("ResetFrame"); }
    void UpdateRenderers() override { Record("UpdateRenderers"); }
    void UpdateProbesAndLighting() override { Record("UpdateProbesAndLighting"); }
    void BeginFrame() override { Record("BeginFrame"); }
    void RenderDisplay(int) override { Record("RenderDisplay"); }
    void BatchModePass() override { Record("BatchModePass"); }
    void EndOfFramePass() override { Record("EndOfFramePass"); }
};

class RecordingTextures : public TextureService
{
public:
    void UpdateTextures() override { Record("UpdateTextures"); }
};

class RecordingSubstance : public SubstanceSystemService
{
public:
    void Update(bool suppressAnimation) override
    {
        Record(suppressAnimation ? "ProceduralMaterials without animation" : "ProceduralMaterials");
    }
    bool IsBusy() override { return false; }
    void WaitForCompletion() override {}
    void ReloadProceduralMaterials(bool, bool) override {}
    bool IsProceduralTexture(const Texture&) override { return false; }
};

class RecordingShaders : public ShaderObjectService
{
public:
    void LoadBuiltinShaders(Shader::BuiltinAssetLookup) override {}
    void PrepareAlwaysIncludedShaders() override {}
    void SetBuiltinShaderTimeValuesFromTimeManager() override {}
    void ApplyPendingUpdates() override { Record("ShaderUpdates"); }
};

class RecordingGUI : public ImmediateModeGUIService
{
public:
    void ProcessEventQueue() override { Record("ProcessGUIEvents"); }
    void ClearEventQueue() override { Record("ClearGUIEvents"); }
    void QueuePointer(bool, Vector2f) override {}
    void RepaintDisplay(int32_t displayIndex) override
    {
        Record(("RepaintGUI" + std::to_string(displayIndex)).c_str());
    }
    void AddGUIBehaviour(GUIBehaviourNode&) override {}
};

// The loop as the player registers it, over a time manager on a clock the test moves, with the later
// modules' services recording and an empty slot of the fixed block counting its passes.
class RecordingAudio : public IAudio
{
public:
    void SetPause(bool) override { Record("AudioPause"); }
    void FixedUpdate() override { Record("AudioFixed"); }
    void Update() override { Record("AudioUpdate"); }
    void OnPlayerReset() override { Record("AudioReset"); }
    void OnBeforeRender() override { Record("AudioBeforeRender"); }
    void OnSceneUnload() override { Record("AudioSceneUnload"); }
    AudioCustomFilter* CreateCustomFilter(PravixBehaviour&) override { return nullptr; }
    void DeleteCustomFilter(AudioCustomFilter*) override {}
    FMOD::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter&) override { return nullptr; }
    FMOD::DSP* GetCustomFilterDSP(AudioCustomFilter&) override { return nullptr; }
    int SetDSPBypass(FMOD::DSP&, bool) override { return 0; }
};

// Only the loop passes record; the queries and setters are not the loop's concern.
class RecordingPhysics2D : public IPhysics2D
{
public:
    void SimulateFixedStep() override { Record("Physics2DFixed"); }
    void InterpolateBodies() override { Record("Physics2DAfterFixed"); }
    pravix::Object* CreateManagedCollision2D(const ColliderPairRecord&) override { return nullptr; }
    void CastParticleGroups(const ParticleCollisionQueryGroup*, int32_t, dynamic_array<ParticleCollisionHit>&,
                            int32_t) override
    {
    }
    int32_t ResolveColliderIds(const int32_t*, Object**, int32_t) override { return 0; }
    void TestParticleGroupsInColliders(ParticleTriggerQueryGroup*, int32_t, Object* const*, int32_t) override {}
    Vector2f GetBodyVelocity(Object&) override { return Vector2f(0.0f, 0.0f); }
    bool IsBodyKinematic(Object&) override { return false; }
    bool RaycastFirstCollider(const Ray&, int32_t, RaycastHit2D&, float) override { return false; }
    GameObject* GetHitGameObject(const RaycastHit2D&) override { return nullptr; }
    int32_t Raycast(const Vector2f&, const Vector2f&, float, int32_t, float, float, RaycastHit2D*, int32_t) override
    {
        return 0;
    }
    int32_t GetRayIntersectionAll(const Vector3f&, const Vector3f&, float, int32_t,
                                  dynamic_array<RaycastHit2D>&) override
    {
        return 0;
    }
    Object* OverlapPoint(const Vector2f&, int32_t, float, float) override { return nullptr; }
    void OverlapPointAll(const Vector2f&, int32_t, float, float, dynamic_array<Object*>&) override {}
    void SetBodyType(Object&, int32_t) override {}
    void SetIsTrigger(Object&, bool) override {}
    void SetOffset(Object&, const Vector2f&) override {}
    void SetSize(Object&, const Vector2f&) override {}
};

class RegisteredPlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = GetPlayerLoopStepTable();
        GetPlayerLoopStepTable() = PlayerLoopStepTable();
        RegisterPlayerLoopSteps();
        SetPlayerLoopStep(kSpareBeforePhysicsSimulateSlot, [] { Record("Fixed"); });

        m_Time = m_TimeManager.Get();
        m_Time->SetFixedDeltaTime(0.25f);
        m_Time->SetMaximumDeltaTime(10.0f);
        s_RealTime = 0.0;
        m_Time->SetRealTimeClock([] { return s_RealTime; });
        m_Time->ResetTime();
        SetFrameRenderingEnabled(true);
        s_Calls.clear();
    }

    void TearDown() override
    {
        SetCameraListService(nullptr);
        SetTextureService(nullptr);
        SetSubstanceSystemService(m_SavedSubstance);
        SetShaderObjectService(nullptr);
        SetImmediateModeGUIService(nullptr);
        GetPlayerLoopStepTable() = m_Saved;
        SetFrameRenderingEnabled(true);
    }

    void RegisterRecorders()
    {
        SetCameraListService(&m_Cameras);
        SetTextureService(&m_Textures);
        SetSubstanceSystemService(&m_Substance);
        SetShaderObjectService(&m_Shaders);
        SetImmediateModeGUIService(&m_GUI);
    }

    PlayerLoopStepTable m_Saved;
    ScopedGameManager<TimeManager> m_TimeManager{kTimeManager};
    TimeManager* m_Time = nullptr;
    RecordingCameraList m_Cameras;
    RecordingTextures m_Textures;
    RecordingSubstance m_Substance;
    SubstanceSystemService* m_SavedSubstance = GetSubstanceSystemService();
    RecordingShaders m_Shaders;
    RecordingGUI m_GUI;
};

TEST_F(RegisteredPlayerLoopTest, OneFrameRunsEveryRegisteredStepInOrderWithTheDueFixedSteps)
{
    RegisterRecorders();
    const std::vector<std::string> beforeFixed = {"ResetFrame", "UpdateRenderers"};
    const std::vector<std::string> afterFixed = {"ProcessGUIEvents", "ProceduralMaterials", "UpdateProbesAndLighting",
                                                 "UpdateTextures",   "EndOfFramePass",      "ClearGUIEvents",
                                                 "ShaderUpdates"};
    auto frame = [&](int fixedSteps)
    {
        std::vector<std::string> order = beforeFixed;
        order.insert(order.end(), fixedSteps, "Fixed");
        order.insert(order.end(), afterFixed.begin(), afterFixed.end());
        return order;
    };
    struct Frame
    {
        double realTime;
        int fixedSteps;
    };
    // The first frame after the reset does not advance, yet the first fixed check answers once; then
    // one fixed step per whole 0.25 s the frame time has passed.
    const Frame frames[] = {{0.1, 1}, {0.85, 3}, {0.9, 0}, {1.3, 1}};
    for (const Frame& f : frames)
    {
        s_Calls.clear();
        s_RealTime = f.realTime;
        PlayerLoop();
        EXPECT_EQ(s_Calls, frame(f.fixedSteps)) << "frame at " << f.realTime;
    }
    EXPECT_EQ(m_Time->GetFrameCount(), 4);
}

// Audio's fixed step runs only while the world plays, its update every frame, and its before-render step
// only inside a device frame, which a loop without a device never has.
TEST_F(RegisteredPlayerLoopTest, TheAudioStepsRunWhenTheirConditionsHold)
{
    RecordingAudio audio;
    IAudio* saved = AudioInterfaceInstance();
    SetAudioInterface(&audio);
    const bool wasPlaying = IsWorldPlaying();
    const auto audioCalls = []
    {
        std::vector<std::string> calls;
        for (const std::string& call : s_Calls)
            if (call.rfind("Audio", 0) == 0)
                calls.push_back(call);
        return calls;
    };
    s_RealTime = 0.1;
    PlayerLoop();
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"AudioFixed", "AudioUpdate"}));
    // Outside the loop's playing world the fixed step does nothing; the frame step still runs.
    SetWorldPlaying(false);
    s_Calls.clear();
    GetPlayerLoopStepTable().steps[kAudioFixedUpdateSlot]();
    GetPlayerLoopStepTable().steps[kAudioUpdateSlot]();
    GetPlayerLoopStepTable().steps[kAudioBeforeRenderSlot]();
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"AudioUpdate"}));
    SetWorldPlaying(wasPlaying);
    SetAudioInterface(saved);
}

TEST_F(RegisteredPlayerLoopTest, TheCloudServicesSlotUpdatesTheCloudHandlers)
{
    EXPECT_EQ(GetPlayerLoopStepTable().steps[kCloudServicesUpdateSlot], &CloudServicesUpdateStep);
    // Without the manager loaded the step has nothing to update.
    GetPlayerLoopStepTable().steps[kCloudServicesUpdateSlot]();
}

TEST_F(RegisteredPlayerLoopTest, TheRealtimeGISlotRunsTheGIManagersFrame)
{
    EXPECT_EQ(GetPlayerLoopStepTable().steps[kRealtimeGIUpdateSlot], &RealtimeGIUpdateStep);
}

// The 2D world steps after each due fixed pass and interpolates once after them; called from outside the
// loop, the passes do not touch the world.
TEST_F(RegisteredPlayerLoopTest, The2DPhysicsStepsEachFixedPassInsideTheLoopOnly)
{
    RecordingPhysics2D physics;
    IPhysics2D* saved = Physics2DInterfaceInstance();
    SetPhysics2DInterface(&physics);
    const auto physicsCalls = []
    {
        std::vector<std::string> calls;
        for (const std::string& call : s_Calls)
            if (call == "Fixed" || call.rfind("Physics2D", 0) == 0)
                calls.push_back(call);
        return calls;
    };
    s_RealTime = 0.1;
    PlayerLoop();
    s_Calls.clear();
    s_RealTime = 0.6;
    PlayerLoop();
    EXPECT_EQ(physicsCalls(),
              (std::vector<std::string>{"Fixed", "Physics2DFixed", "Fixed", "Physics2DFixed", "Physics2DAfterFixed"}));
    s_Calls.clear();
    GetPlayerLoopStepTable().steps[kPhysics2DFixedSlot]();
    GetPlayerLoopStepTable().steps[kPhysics2DAfterFixedSlot]();
    EXPECT_TRUE(physicsCalls().empty());
    SetPhysics2DInterface(saved);
}

TEST_F(RegisteredPlayerLoopTest, WithoutRenderingTheRenderingStepsAreSkipped)
{
    RegisterRecorders();
    SetFrameRenderingEnabled(false);
    s_RealTime = 0.1;
    PlayerLoop();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"ResetFrame", "Fixed", "ProcessGUIEvents", "ProceduralMaterials",
                                                 "UpdateProbesAndLighting", "UpdateTextures", "EndOfFramePass",
                                                 "ClearGUIEvents", "ShaderUpdates"}));
}

// The pool's step ages free textures by one frame each time and keeps them 15 frames; an entry whose
// texture is gone shows the age without needing one.
TEST_F(RegisteredPlayerLoopTest, TheRenderTexturePoolStepAgesFreeTexturesFifteenFrames)
{
    const bool ownPool = TemporaryRenderTexturePoolInstance() == nullptr;
    TemporaryRenderTexturePool* pool =
        ownPool ? CreateTemporaryRenderTexturePool() : TemporaryRenderTexturePoolInstance();
    ASSERT_TRUE(pool->GetReleased().empty());
    TemporaryRenderTexturePool::ReleasedEntry entry;
    entry.stamp = pool->Tick();
    pool->GetReleased().push_back(entry);
    const PlayerLoopStep step = GetPlayerLoopStepTable().steps[kRenderTexturePoolSlot];
    ASSERT_NE(step, nullptr);
    for (int frame = 1; frame <= 15; frame++)
        step();
    EXPECT_EQ(pool->Tick(), entry.stamp + 15);
    EXPECT_EQ(pool->GetReleased().size(), 1u);
    step();
    EXPECT_TRUE(pool->GetReleased().empty());
    if (ownPool)
    {
        DestroyTemporaryRenderTexturePool();
        step();
    }
}

TEST_F(RegisteredPlayerLoopTest, TheFontUpkeepHookAfterThePoolIsTheTextModulesGeneratorTrim)
{
    EXPECT_EQ(GetPlayerLoopStepTable().steps[kFontTextureUpkeepHook], &TrimTextMeshGenerators);
}

// The overlay of each display is the GUI's drawing of that display.
TEST_F(RegisteredPlayerLoopTest, TheOverlayHookRepaintsTheDisplaysGUI)
{
    RegisterRecorders();
    CallOverlayHook(1);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"RepaintGUI1"}));
}

TEST_F(RegisteredPlayerLoopTest, TheSteadyStateFrameOfALoadedWorldAllocatesNothing)
{
    ScopedGameManager<InputManager> input(kInputManager);
    ScopedGameManager<DelayedCallManager> delayedCalls(kDelayedCallManager);
    // 40 movers, the first with 200 moving children of its own.
    DriftingWorld world(*delayedCalls.Get(), 40, 200);
    const int behaviours = 40 + 200;
    s_Calls.reserve(64);
    double time = 0.0;
    auto runFrames = [&](int count)
    {
        for (int i = 0; i < count; i++)
        {
            s_Calls.clear();
            time += 0.3;
            s_RealTime = time;
            PlayerLoop();
        }
    };
    runFrames(10);
    const int64_t updatesBefore = DriftingWorld::s_Updates;
    const int64_t lateUpdatesBefore = DriftingWorld::s_LateUpdates;
    const int64_t delayedCallsBefore = DriftingWorld::s_DelayedCalls;
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    runFrames(100);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
    // The world really ran: every behaviour in both passes of every frame, the delayed calls repeating.
    EXPECT_EQ(DriftingWorld::s_Updates - updatesBefore, 100 * behaviours);
    EXPECT_EQ(DriftingWorld::s_LateUpdates - lateUpdatesBefore, 100 * behaviours);
    EXPECT_GE(DriftingWorld::s_DelayedCalls - delayedCallsBefore, 100 * world.GetMoverCount());
    EXPECT_EQ(delayedCalls->GetCallCount(), 2u * world.GetMoverCount());
}
// Scripts read the axes the frame's input update moved and the button edges of the whole frame; the
// edges are gone once the frame ends. The update runs on unscaled time, so a paused game still moves.
TEST_F(RegisteredPlayerLoopTest, TheInputUpdateMovesAxesBeforeScriptsAndTheFrameEndClearsTheEdges)
{
    ScopedGameManager<InputManager> input(kInputManager);
    InputAxis fire;
    fire.m_Name = "Fire";
    fire.positiveButton = "mouse 0";
    fire.sensitivity = 1.0f;
    input.Get()->GetAxes().push_back(fire);
    struct Seen
    {
        float axis;
        bool buttonDown;
    };
    static std::vector<Seen> s_Seen;
    s_Seen.clear();
    SetPlayerLoopStep(kSpareAfterInputUpdateSlot,
                      []
                      {
                          const InputManager* manager = GetInputManager();
                          s_Seen.push_back({manager->GetAxis("Fire"), manager->GetButtonDown("Fire")});
                      });
    input.Get()->SetKeyState(323, true);
    for (double realTime : {0.1, 0.35, 0.6})
    {
        s_RealTime = realTime;
        PlayerLoop();
        m_Time->SetTimeScale(0.0f);
    }
    m_Time->SetTimeScale(1.0f);
    ASSERT_EQ(s_Seen.size(), 3u);
    // The first frame after the time reset does not advance.
    EXPECT_FLOAT_EQ(s_Seen[0].axis, 0.0f);
    EXPECT_TRUE(s_Seen[0].buttonDown);
    EXPECT_FLOAT_EQ(s_Seen[1].axis, 0.25f);
    EXPECT_FALSE(s_Seen[1].buttonDown);
    EXPECT_FLOAT_EQ(s_Seen[2].axis, 0.5f);
    EXPECT_FALSE(input.Get()->GetKeyDown(323));
}

// The wind step moves the marked states to the frame's time; a marked state is advanced (its outputs
// filled), an unmarked one only keeps the time.
TEST_F(RegisteredPlayerLoopTest, TheWindStepAdvancesTheMarkedWindStatesToTheFrameTime)
{
    const bool ownManager = GetWindManager() == nullptr;
    if (ownManager)
        CreateWindManager();
    WindManager& manager = *GetWindManager();
    WindParameters parameters = {};
    parameters.animationEnabled = true;
    WindState marked(parameters);
    WindState unmarked(parameters);
    manager.AddGlobalWind(marked);
    manager.AddGlobalWind(unmarked);
    manager.MarkGlobalWind(marked);
    s_RealTime = 0.1;
    PlayerLoop();
    s_RealTime = 0.3;
    manager.MarkGlobalWind(marked);
    PlayerLoop();
    EXPECT_EQ(marked.LastTime(), m_Time->GetFrameTime());
    EXPECT_EQ(unmarked.LastTime(), m_Time->GetFrameTime());
    EXPECT_EQ(marked.Output(kWindGlobal).z, 1.0f);
    EXPECT_EQ(unmarked.Output(kWindGlobal).z, 0.0f);
    manager.RemoveGlobalWind(marked);
    manager.RemoveGlobalWind(unmarked);
    if (ownManager)
        DestroyWindManager();
}
const char* const kStageNames[kDirectorStageCount] = {"stage 0", "stage 1", "stage 2", "stage 3",
                                                      "stage 4", "stage 5", "stage 6"};

// A graph root that logs the stage of the graph it roots.
class StageRecordingNode : public Playable
{
public:
    StageRecordingNode(PlayablePools& pools, const char* name)
        : Playable(pools, kGenericMixerPlayableKind), m_Name(name)
    {
    }
    void PrepareFrame(const FrameData&, Playable*) override { Record(m_Name); }

private:
    const char* m_Name;
};

// The director's nine slots, with a graph played at each stage: the fixed-step stages around the
// fixed block's pass once per fixed step, the others once a frame; without a device inside a frame the
// stage before rendering is skipped.
TEST_F(RegisteredPlayerLoopTest, TheDirectorsSlotsRunItsStagesInOrderOnTheTimeManagersClocks)
{
    StartDirectorManager();
    DirectorManager& director = *GetDirectorManager();
    std::vector<std::unique_ptr<StageRecordingNode>> roots;
    DirectorGraphPlayer player;
    DirectorGraph* graphs[kDirectorStageCount];
    for (int stage = 0; stage < kDirectorStageCount; ++stage)
    {
        roots.push_back(std::make_unique<StageRecordingNode>(director.GetPools(), kStageNames[stage]));
        graphs[stage] = director.CreateGraph(kDirectorTimeScaled);
        graphs[stage]->stage = static_cast<DirectorStage>(stage);
        director.Bind(*graphs[stage], roots.back().get(), &player, -1);
        director.Register(*graphs[stage]);
    }

    const double realTimes[] = {0.1, 0.85};
    const int fixedSteps[] = {1, 3};
    for (int f = 0; f < 2; ++f)
    {
        s_Calls.clear();
        s_RealTime = realTimes[f];
        PlayerLoop();
        std::vector<std::string> expected;
        for (int i = 0; i < fixedSteps[f]; ++i)
            expected.insert(expected.end(), {"stage 0", "Fixed", "stage 1"});
        expected.insert(expected.end(), {"stage 2", "stage 3", "stage 4", "stage 5"});
        EXPECT_EQ(s_Calls, expected) << "frame " << f;
    }
    // The normal clock took the frames' deltas (the first frame after the reset stands still), the
    // fixed one four fixed steps.
    EXPECT_DOUBLE_EQ(graphs[kDirectorAfterUpdateStage]->frameData.time, 0.75);
    EXPECT_DOUBLE_EQ(graphs[kDirectorAfterUpdateStage]->frameData.previousTime, 0.0);
    EXPECT_EQ(graphs[kDirectorAfterUpdateStage]->frameData.updateId, 2u);
    EXPECT_DOUBLE_EQ(graphs[kDirectorFixedStage]->frameData.time, 1.0);
    EXPECT_EQ(graphs[kDirectorFixedStage]->frameData.updateId, 4u);
    for (DirectorGraph* graph : graphs)
        director.Stop(graph);
    roots.clear();
    StopDirectorManager();
}
} // namespace

// The particle steps simulate a playing system by the frame's delta, the end step leaving it listed
// while it has particles.
TEST_F(RegisteredPlayerLoopTest, PlayingParticleSystemsAgeByTheFrameTime)
{
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->ResetToDefaults();
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    auto* transform = static_cast<Transform*>(
        Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    transform->ResetToDefaults();
    gameObject->AttachComponent(*transform);
    auto* system = static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AttachComponent(*system);
    gameObject->Activate();
    system->emission.SetEnabled(false);
    system->Play(true);
    ParticleBuffer& particles = system->GetParticles();
    particles.Resize(1);
    particles.agePercent[0] = 0;
    particles.invStartLifetime[0] = 1;
    particles.position.x[0] = particles.velocity.x[0] = particles.animatedVelocity.x[0] = 0;
    particles.position.y[0] = particles.velocity.y[0] = particles.animatedVelocity.y[0] = 0;
    particles.position.z[0] = particles.velocity.z[0] = particles.animatedVelocity.z[0] = 0;

    s_RealTime = 0.1;
    PlayerLoop();
    s_RealTime = 0.125;
    PlayerLoop();
    EXPECT_FLOAT_EQ(particles.agePercent[0], 2.5f);
    EXPECT_GE(system->GetActiveIndex(), 0);

    gameObject->MarkBeingDestroyed();
    while (gameObject->GetComponentCount() != 0)
    {
        Tessaly::Component* component = &gameObject->GetComponentAtIndex(0);
        gameObject->RemoveComponentAtIndex(0);
        Object::DestroyAndFree(component);
    }
    Object::DestroyAndFree(gameObject);
}
