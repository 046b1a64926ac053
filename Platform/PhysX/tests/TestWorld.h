#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/PhysX/Foundation.h"
#include "Platform/PhysX/Physics.h"
#include "Platform/PhysX/tests/TestDispatcher.h"

// Counts the layer's allocations and checks their alignment; what is live at the end was leaked.
class CountingAllocator final : public physx::PxAllocatorCallback
{
public:
    void* Allocate(std::size_t size, const char*, const char*, int) override
    {
        ++allocations;
        ++live;
        return std::aligned_alloc(16, (size + 15) / 16 * 16);
    }
    void Deallocate(void* pointer) override
    {
        if (pointer)
            --live;
        std::free(pointer);
    }
    std::atomic<long> allocations{0};
    std::atomic<long> live{0};
};

class RecordingErrors final : public physx::PxErrorCallback
{
public:
    void ReportError(physx::ErrorCode code, const char* message, const char*, int) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        codes.push_back(code);
        messages.emplace_back(message);
    }
    std::mutex mutex;
    std::vector<physx::ErrorCode> codes;
    std::vector<std::string> messages;
};

// Solid pairs solve their contacts and report everything; a trigger reports found and lost.
physx::FilterFlag ReportingShader(physx::FilterObjectAttributes a, physx::FilterData, physx::FilterObjectAttributes b,
                                  physx::FilterData, physx::PairFlags& flags);

// A foundation, a physics object and one scene with gravity (0, −9.81, 0), stepped at dt.
class TestWorld : public testing::Test
{
protected:
    explicit TestWorld(uint32_t workers = 0, uint32_t sceneFlags = 0,
                       physx::SimulationFilterShader shader = ReportingShader);
    ~TestWorld() override;

    physx::RigidStatic* AddStaticBox(const physx::Vec3& position, const physx::Vec3& halfExtents,
                                     const physx::Quat& rotation = physx::Quat());
    physx::RigidDynamic* AddBox(const physx::Vec3& position, const physx::Vec3& halfExtents, float mass = 1.0f);
    physx::RigidDynamic* AddSphere(const physx::Vec3& position, float radius, float mass = 1.0f);
    // Inertia of a solid box or sphere of the shape's size.
    static void SetSolidInertia(physx::RigidDynamic& body);
    void Step(int steps = 1);

    CountingAllocator allocator;
    RecordingErrors errors;
    TestDispatcher dispatcher;
    physx::Foundation* foundation = nullptr;
    physx::Physics* physics = nullptr;
    physx::Material* material = nullptr;
    physx::Scene* scene = nullptr;
    float dt = 0.02f;
};
