#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "Platform/PhysX/tests/TestWorld.h"

using namespace physx;

namespace
{
class MemoryTest : public TestWorld
{
};

// The fixture's teardown checks that every byte went back to the callback.
TEST_F(MemoryTest, AStepsMemoryComesFromTheAllocatorCallbackAndGoesBackToIt)
{
    AddStaticBox(Vec3(0.0f, -0.5f, 0.0f), Vec3(50.0f, 0.5f, 50.0f));
    for (int i = 0; i < 30; ++i)
        AddBox(Vec3(float(i % 5) * 1.1f, 0.5f + float(i / 5) * 1.01f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
    const long before = allocator.allocations;
    Step(20);
    EXPECT_GT(allocator.allocations, before);
}

// Boxes kept awake on the ground touch it every step: once the first steps have grown the scene's arrays,
// a step that solves the same contacts again takes no memory.
TEST_F(MemoryTest, ASteadyStepOfRestingContactsAllocatesNothing)
{
    AddStaticBox(Vec3(0.0f, -0.5f, 0.0f), Vec3(50.0f, 0.5f, 50.0f));
    for (int i = 0; i < 5; ++i)
        AddBox(Vec3(float(i) * 2.0f, 0.5f, 0.0f), Vec3(0.5f, 0.5f, 0.5f))->SetSleepThreshold(0.0f);
    Step(30);
    const long before = allocator.allocations;
    Step(10);
    EXPECT_EQ(allocator.allocations, before);
}

// Hands out memory 8 bytes off a 16-byte boundary.
class MisalignedAllocator final : public PxAllocatorCallback
{
public:
    void* Allocate(std::size_t size, const char*, const char*, int) override
    {
        return static_cast<char*>(std::aligned_alloc(16, (size + 8 + 15) / 16 * 16)) + 8;
    }
    void Deallocate(void* pointer) override
    {
        if (pointer)
            std::free(static_cast<char*>(pointer) - 8);
    }
};

TEST(FoundationTest, ReportsReachTheErrorCallbackAsTheMaskAllows)
{
    CountingAllocator allocator;
    RecordingErrors errors;
    EXPECT_EQ(Foundation::Create(0x03030200, allocator, errors), nullptr);
    Foundation* foundation = Foundation::Create(kPhysicsVersion, allocator, errors);
    ASSERT_NE(foundation, nullptr);
    EXPECT_EQ(Foundation::Create(kPhysicsVersion, allocator, errors), nullptr);
    Physics* physics = Physics::Create(kPhysicsVersion, TolerancesScale());
    RigidDynamic* body = physics->CreateRigidDynamic(Transform());
    body->SetMass(-1.0f);
    ASSERT_EQ(errors.codes.size(), 1u);
    EXPECT_EQ(errors.codes[0], kInvalidParameter);
    EXPECT_EQ(body->GetMass(), 1.0f);

    foundation->SetErrorLevel(kMaskAll & ~kInvalidParameter);
    body->SetMass(-1.0f);
    body->AddForce(Vec3(1.0f, 0.0f, 0.0f));
    body->SetRigidBodyFlag(kKinematicBody, true);
    body->AddForce(Vec3(1.0f, 0.0f, 0.0f));
    ASSERT_EQ(errors.codes.size(), 2u);
    EXPECT_EQ(errors.codes[1], kInvalidOperation);
    body->Release();
    physics->Release();
    foundation->Release();
    EXPECT_EQ(allocator.live, 0);

    MisalignedAllocator misaligned;
    RecordingErrors misalignedErrors;
    foundation = Foundation::Create(kPhysicsVersion, misaligned, misalignedErrors);
    physics = Physics::Create(kPhysicsVersion, TolerancesScale());
    ASSERT_FALSE(misalignedErrors.codes.empty());
    EXPECT_EQ(misalignedErrors.codes[0], kInternalError);
    physics->Release();
    foundation->Release();
}

// The completion task of a caller: it marks that the step ended.
class CompletionTask final : public PxLightCpuTask
{
public:
    void Run() override
    {
        ranOn = std::this_thread::get_id();
        done.store(true, std::memory_order_release);
    }
    const char* GetName() const override { return "Completion Task"; }

    std::atomic<bool> done{false};
    std::thread::id ranOn;
};

class DispatchTest : public TestWorld
{
protected:
    DispatchTest() : TestWorld(4) {}
};

TEST_F(DispatchTest, SimulateHandsItsTasksToTheDispatcherAndRunsTheCompletionTaskWhenDone)
{
    AddStaticBox(Vec3(0.0f, -0.5f, 0.0f), Vec3(50.0f, 0.5f, 50.0f));
    RigidDynamic* ball = AddSphere(Vec3(0.0f, 5.0f, 0.0f), 0.5f);
    CompletionTask completion;
    completion.SetContinuation(scene->GetTaskManager(), nullptr);
    EXPECT_EQ(completion.GetReference(), 1);
    ASSERT_TRUE(scene->Simulate(dt, &completion));
    completion.RemoveReference();
    while (!completion.done.load(std::memory_order_acquire))
        std::this_thread::yield();
    ASSERT_TRUE(scene->FetchResults(true));
    EXPECT_NE(completion.ranOn, std::this_thread::get_id());
    EXPECT_GE(dispatcher.submitted.load(), 3);
    EXPECT_LT(ball->GetGlobalPose().p.y, 5.0f);
    // A second step cannot start before the first is fetched.
    ASSERT_TRUE(scene->Simulate(dt));
    EXPECT_FALSE(scene->Simulate(dt));
    EXPECT_FALSE(errors.codes.empty());
    scene->FetchResults(true);
}

TEST_F(DispatchTest, AThousandBodiesStepTwoHundredTimesOnFourWorkers)
{
    AddStaticBox(Vec3(0.0f, -0.5f, 0.0f), Vec3(100.0f, 0.5f, 100.0f));
    std::vector<RigidDynamic*> bodies;
    for (int i = 0; i < 1000; ++i)
    {
        const Vec3 p(float(i % 20) * 1.5f - 15.0f, 0.5f + float(i / 400) * 1.2f, float((i / 20) % 20) * 1.5f - 15.0f);
        bodies.push_back(i % 2 ? AddBox(p, Vec3(0.5f, 0.5f, 0.5f)) : AddSphere(p, 0.5f));
    }
    Step(200);
    for (RigidDynamic* body : bodies)
    {
        const Vec3 p = body->GetGlobalPose().p;
        ASSERT_TRUE(p.IsFinite());
        ASSERT_GT(p.y, 0.4f);
    }
}
} // namespace
