#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/TrailModule.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
template <class T> bool IsAligned16(const T* data)
{
    return reinterpret_cast<uintptr_t>(data) % 16 == 0;
}

// A buffer with every optional stream present and particle i holding i in its x streams.
void FillWithEveryStream(ParticleBuffer& buffer, size_t count)
{
    buffer.Reserve(32);
    buffer.EnsureAxisOfRotation();
    buffer.Ensure3DRotation();
    buffer.EnsureAngularVelocity();
    buffer.Ensure3DSize();
    buffer.EnsureInitialEmitterVelocity();
    buffer.EnsureLightFlags();
    buffer.SetTriggerFlags(true);
    buffer.EnsureSubEmitterStreams(2);
    buffer.EnsureCustomStream(0);
    buffer.Resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        const float v = static_cast<float>(i);
        buffer.position.x[i] = v;
        buffer.velocity.y[i] = v;
        buffer.rotation.x[i] = v;
        buffer.angularVelocity.y[i] = v;
        buffer.size.z[i] = v;
        buffer.axisOfRotation.z[i] = v;
        buffer.initialEmitterVelocity.x[i] = v;
        buffer.color[i] = ColorRGBA32{uint8_t(i), 0, 0, 255};
        buffer.randomSeed[i] = static_cast<uint32_t>(i);
        buffer.agePercent[i] = v;
        buffer.subEmitterStreams[1][i] = v;
        buffer.customStreams[0][i] = Vector4f(v, 0, 0, 0);
    }
}

struct StreamView
{
    const char* name;
    const void* data;
    size_t size;
    size_t capacity;
};

template <class T> StreamView View(const char* name, const ParticleStream<T>& stream)
{
    return {name, stream.data(), stream.size(), stream.capacity()};
}

std::vector<StreamView> OptionalStreams(const ParticleBuffer& b)
{
    return {View("position.z", b.position.z),
            View("animatedVelocity.x", b.animatedVelocity.x),
            View("rotation.x", b.rotation.x),
            View("angularVelocity.y", b.angularVelocity.y),
            View("size.z", b.size.z),
            View("axisOfRotation.z", b.axisOfRotation.z),
            View("initialEmitterVelocity.x", b.initialEmitterVelocity.x),
            View("color", b.color),
            View("invStartLifetime", b.invStartLifetime),
            View("subEmitterStreams[1]", b.subEmitterStreams[1]),
            View("customStreams[0]", b.customStreams[0])};
}
} // namespace

TEST(ParticleBuffer, ANewBufferHasOneReferenceAndNoOptionalStreams)
{
    ParticleBuffer buffer;
    EXPECT_EQ(buffer.GetParticleCount(), 0u);
    EXPECT_EQ(buffer.sharedReferenceCount.load(), 1);
    EXPECT_FALSE(buffer.has3DSize || buffer.hasLightFlags || buffer.hasTriggerFlags || buffer.hasAxisOfRotation);
    EXPECT_EQ(buffer.subEmitterStreamCount, 0);
}

TEST(ParticleBuffer, EveryPresentStreamFollowsCountAndCapacityAndKeepsItsValues)
{
    ParticleBuffer buffer;
    FillWithEveryStream(buffer, 5);
    for (const StreamView& view : OptionalStreams(buffer))
    {
        SCOPED_TRACE(view.name);
        EXPECT_EQ(view.size, 5u);
        EXPECT_EQ(view.capacity, 32u);
        // Four-at-a-time code reads the tail up to 8 and loads it aligned.
        EXPECT_TRUE(IsAligned16(view.data));
    }
    EXPECT_EQ(buffer.lightFlags.bitCount(), 32u);

    buffer.Reserve(64);
    for (const StreamView& view : OptionalStreams(buffer))
    {
        SCOPED_TRACE(view.name);
        EXPECT_EQ(view.size, 5u);
        EXPECT_EQ(view.capacity, 64u);
    }
    EXPECT_EQ(buffer.lightFlags.bitCount(), 64u);
    EXPECT_EQ(buffer.triggerFlags.bitCount(), 64u);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(buffer.angularVelocity.y[i], float(i));
        EXPECT_EQ(buffer.subEmitterStreams[1][i], float(i));
        EXPECT_EQ(buffer.customStreams[0][i].x, float(i));
    }
    EXPECT_EQ(buffer.customStreams[1].capacity(), 0u);
}

// Far beyond any address space: the allocator refuses it.
constexpr size_t kRefusedCount = size_t(1) << 44;

TEST(ParticleBuffer, ARefusedReservationLeavesEveryStreamAsItWas)
{
    ParticleStream<float> stream;
    stream.ResizeFill(8, 3.0f);
    const float* data = stream.data();
    LogCapture log;
    EXPECT_FALSE(stream.Reserve(kRefusedCount));
    EXPECT_FALSE(stream.Resize(kRefusedCount));
    EXPECT_EQ(stream.capacity(), 8u);
    EXPECT_EQ(stream.size(), 8u);
    EXPECT_EQ(stream.data(), data);
    EXPECT_EQ(stream[7], 3.0f);

    ParticleBuffer buffer;
    FillWithEveryStream(buffer, 5);
    const std::vector<StreamView> before = OptionalStreams(buffer);
    EXPECT_FALSE(buffer.Reserve(kRefusedCount));
    EXPECT_EQ(buffer.GetCapacity(), 32u);
    EXPECT_EQ(buffer.GetParticleCount(), 5u);
    const std::vector<StreamView> after = OptionalStreams(buffer);
    for (size_t i = 0; i < before.size(); ++i)
    {
        SCOPED_TRACE(before[i].name);
        EXPECT_EQ(after[i].data, before[i].data);
        EXPECT_EQ(after[i].capacity, 32u);
    }
    EXPECT_EQ(buffer.lightFlags.bitCount(), 32u);
    EXPECT_EQ(buffer.agePercent[4], 4.0f);
    EXPECT_EQ(log.Count("Could not allocate memory: System out of memory!"), 3);
    EXPECT_TRUE(buffer.Reserve(64));
    EXPECT_EQ(buffer.GetCapacity(), 64u);
}

TEST(ParticleBuffer, GrowingTheCountZeroFillsOnlyTheCustomStreams)
{
    ParticleBuffer buffer;
    FillWithEveryStream(buffer, 2);
    buffer.customStreams[0][2] = Vector4f(7, 7, 7, 7);
    buffer.Resize(3);
    EXPECT_EQ(buffer.customStreams[0][2], Vector4f(0, 0, 0, 0));
    EXPECT_EQ(buffer.customStreams[0][1].x, 1.0f);
}

TEST(ParticleBuffer, EnsuringStreamsOnLiveParticlesGivesTheirStartValues)
{
    ParticleBuffer buffer;
    buffer.Reserve(32);
    buffer.Resize(3);
    buffer.EnsureAngularVelocity();
    for (size_t i = 0; i < 3; ++i)
    {
        buffer.size.x[i] = 1.5f + float(i);
        buffer.angularVelocity.z[i] = 9;
    }
    buffer.Ensure3DSize();
    buffer.EnsureAxisOfRotation();
    buffer.Ensure3DRotation();
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(buffer.size.y[i], 1.5f + float(i));
        EXPECT_EQ(buffer.size.z[i], 1.5f + float(i));
        EXPECT_EQ(buffer.axisOfRotation.x[i], 0.0f);
        EXPECT_EQ(buffer.axisOfRotation.y[i], 1.0f);
        EXPECT_EQ(buffer.axisOfRotation.z[i], 0.0f);
        // Switching to three axes restarts every spin, the z one included.
        EXPECT_EQ(buffer.angularVelocity.z[i], 0.0f);
        EXPECT_EQ(buffer.angularVelocity.x[i], 0.0f);
    }
    EXPECT_EQ(buffer.size.y.capacity(), 32u);
    EXPECT_EQ(buffer.angularVelocity.x.capacity(), 32u);
}

TEST(ParticleBuffer, FewerSubEmitterStreamsLeaveTheRestAllocatedButUnmaintained)
{
    ParticleBuffer buffer;
    buffer.Reserve(32);
    buffer.EnsureSubEmitterStreams(2);
    buffer.EnsureSubEmitterStreams(1);
    EXPECT_EQ(buffer.subEmitterStreamCount, 1);
    EXPECT_EQ(buffer.subEmitterStreams[1].capacity(), 32u);
    buffer.Resize(4);
    EXPECT_EQ(buffer.subEmitterStreams[0].size(), 4u);
    EXPECT_EQ(buffer.subEmitterStreams[1].size(), 0u);
}

TEST(ParticleBuffer, MoveParticleCarriesLightAndTriggerFlags)
{
    ParticleBuffer buffer;
    FillWithEveryStream(buffer, 6);
    buffer.lightFlags.Set(5, true);
    buffer.triggerFlags.Set(5, true);
    buffer.MoveParticle(1, 5);
    EXPECT_TRUE(buffer.lightFlags.Get(1));
    // A particle moved into a killed one's place stays inside the shapes it was inside.
    EXPECT_TRUE(buffer.triggerFlags.Get(1));
    EXPECT_EQ(buffer.position.x[1], 5.0f);
    EXPECT_EQ(buffer.angularVelocity.y[1], 5.0f);
    EXPECT_EQ(buffer.size.z[1], 5.0f);
    EXPECT_EQ(buffer.color[1].r, 5);
    EXPECT_EQ(buffer.randomSeed[1], 5u);
    EXPECT_EQ(buffer.subEmitterStreams[1][1], 5.0f);
    EXPECT_EQ(buffer.customStreams[0][1].x, 5.0f);
}

TEST(ParticleBuffer, ClearEmptiesButKeepsEveryCapacity)
{
    ParticleBuffer buffer;
    FillWithEveryStream(buffer, 6);
    buffer.triggerFlags.Set(3, true);
    buffer.triggerEventLists[kParticleTriggerExit].push_back(3);
    buffer.Clear();
    EXPECT_EQ(buffer.GetParticleCount(), 0u);
    for (const StreamView& view : OptionalStreams(buffer))
    {
        SCOPED_TRACE(view.name);
        EXPECT_EQ(view.size, 0u);
        EXPECT_EQ(view.capacity, 32u);
    }
    EXPECT_FALSE(buffer.triggerFlags.Get(3));
    EXPECT_TRUE(buffer.triggerEventLists[kParticleTriggerExit].empty());
}

TEST(ParticleBuffer, TriggerFlagsFollowTheCountKeepingTheirBits)
{
    ParticleBuffer buffer;
    buffer.Reserve(32);
    buffer.Resize(20);
    buffer.SetTriggerFlags(true);
    EXPECT_EQ(buffer.triggerFlags.bitCount(), 20u);
    buffer.triggerFlags.Set(7, true);
    buffer.Resize(40);
    buffer.SetTriggerFlags(true);
    EXPECT_EQ(buffer.triggerFlags.bitCount(), 40u);
    EXPECT_EQ(buffer.triggerFlags.wordCount(), 2u);
    EXPECT_TRUE(buffer.triggerFlags.Get(7));
    EXPECT_FALSE(buffer.triggerFlags.Get(30));
    // Off only stops holding them.
    buffer.SetTriggerFlags(false);
    EXPECT_FALSE(buffer.hasTriggerFlags);
    EXPECT_TRUE(buffer.triggerFlags.Get(7));
}

TEST(ParticleBitSet, ResizingKeepsLowBitsAndZeroesEverythingPastTheCount)
{
    ParticleBitSet bits;
    bits.Resize(40);
    bits.Set(3, true);
    bits.Set(39, true);
    bits.Resize(36);
    EXPECT_EQ(bits.words()[1], 0u) << "bit 39 lies past the new count";
    bits.Resize(70);
    EXPECT_EQ(bits.wordCount(), 3u);
    EXPECT_TRUE(bits.Get(3));
    EXPECT_FALSE(bits.Get(39)) << "a cut bit must not come back";
    EXPECT_EQ(bits.words()[2], 0u);
    bits.Resize(0);
    EXPECT_EQ(bits.words(), nullptr);
}

TEST(ParticleBuffer, TheLastHolderToDropItsReferenceDestroysTheBuffer)
{
    auto* buffer = new ParticleBuffer;
    buffer->Reserve(32);
    buffer->Resize(8);
    buffer->AddReference();
    bool jobWasLast = false;
    std::thread job(
        [buffer, &jobWasLast]
        {
            // Reads the particles after the owner let go of them.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            volatile float sum = 0;
            for (size_t i = 0; i < buffer->GetParticleCount(); ++i)
                sum = sum + buffer->position.x[i];
            jobWasLast = buffer->DropReference();
            if (jobWasLast)
                delete buffer;
        });
    const bool ownerWasLast = buffer->DropReference();
    job.join();
    EXPECT_FALSE(ownerWasLast);
    EXPECT_TRUE(jobWasLast);
}

TEST(ParticleBuffer, CollisionEventsAreDroppedOnlyWhenRecordingTurnsOff)
{
    ParticleBuffer buffer;
    const ParticleCollisionEvent event(Vector3f(1, 2, 3), Vector3f(0, 1, 0), Vector3f(0, -4, 0), 7, 9);
    buffer.SetRecordsCollisionEvents(true);
    buffer.collisionEvents.push_back(event);
    buffer.SetRecordsCollisionEvents(true);
    ASSERT_EQ(buffer.collisionEvents.size(), 1u);
    EXPECT_EQ(buffer.collisionEvents[0].bodyInstanceID, 9);
    EXPECT_EQ(buffer.collisionEvents[0].velocity.y, -4.0f);
    buffer.SetRecordsCollisionEvents(false);
    EXPECT_TRUE(buffer.collisionEvents.empty());
    EXPECT_FALSE(buffer.recordsCollisionEvents);
}

TEST(ParticleBuffer, TrailHistoriesStartEmptySurviveGrowthAndMoveWithTheirParticle)
{
    ParticleBuffer buffer;
    buffer.Reserve(32);
    buffer.Resize(3);
    buffer.EnsureTrailRecords();
    TrailRecords& trails = buffer.trailRecords;
    ASSERT_EQ(trails.pointsPerParticle, 4);
    EXPECT_EQ(trails.particleCapacity, 32u);
    EXPECT_EQ(trails.newestIndex[2], 3u);
    EXPECT_EQ(trails.oldestIndex[2], 0u);
    EXPECT_EQ(trails.pointCount[2], 0u);

    trails.points[2 * 4 + 1] = Vector4f(1, 2, 3, 4);
    trails.pointCount[2] = 2;
    trails.newestIndex[2] = 1;
    buffer.Reserve(64);
    EXPECT_EQ(trails.particleCapacity, 64u);
    EXPECT_EQ(trails.points[2 * 4 + 1], Vector4f(1, 2, 3, 4));

    buffer.MoveParticle(0, 2);
    EXPECT_EQ(trails.points[1], Vector4f(1, 2, 3, 4));
    EXPECT_EQ(trails.pointCount[0], 2u);
    EXPECT_EQ(trails.newestIndex[0], 1u);

    buffer.ResetTrailRecords();
    EXPECT_EQ(trails.pointCount[0], 0u);
    EXPECT_EQ(trails.newestIndex[0], 3u);
}

TEST(ParticleBuffer, ALongerRingKeepsEveryTrailOldestFirst)
{
    TrailRecords trails;
    TrailModule::GrowRecords(trails, 32, 2);
    EXPECT_EQ(trails.pointsPerParticle, 4) << "rings hold at least four points";
    EXPECT_EQ(trails.pointCount[31], 0u);
    EXPECT_EQ(trails.newestIndex[31], 3u);
    // A full ring of particle 5 whose oldest point sits at slot 2.
    for (int k = 0; k < 4; ++k)
        trails.points[5 * 4 + (2 + k) % 4] = Vector4f(float(k), 0, 0, float(k));
    trails.oldestIndex[5] = 2;
    trails.newestIndex[5] = 1;
    trails.pointCount[5] = 4;
    TrailModule::GrowRecords(trails, 40, 8);
    EXPECT_EQ(trails.pointCapacity, 320u);
    EXPECT_EQ(trails.pointCount[5], 4u);
    EXPECT_EQ(trails.oldestIndex[5], 0u);
    EXPECT_EQ(trails.newestIndex[5], 3u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(trails.points[5 * 8 + k].x, float(k)) << k;
    // Other rings stay empty, the new particles too.
    EXPECT_EQ(trails.pointCount[4], 0u);
    EXPECT_EQ(trails.newestIndex[4], 7u);
    EXPECT_EQ(trails.newestIndex[39], 7u);
}
