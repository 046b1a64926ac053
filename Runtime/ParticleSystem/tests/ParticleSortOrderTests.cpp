#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSortOrder.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
std::vector<uint32_t> Indices(const std::vector<ParticleSortEntry>& entries)
{
    std::vector<uint32_t> indices;
    for (const ParticleSortEntry& entry : entries)
        indices.push_back(entry.index);
    return indices;
}

// A camera at (0, 0, 10) looking down −z at a system simulating in world space.
struct CameraAtTen
{
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    CameraAtTen()
    {
        worldToCamera.MakeIdentity();
        worldToCamera.Translate(Vector3f(0, 0, -10));
        cameraToWorld.MakeIdentity();
        cameraToWorld.Translate(Vector3f(0, 0, 10));
    }
};
} // namespace

TEST(ParticleSortOrder, ByDistanceTheFarthestComesFirstAndOneBehindTheCameraLast)
{
    ParticleBuffer particles;
    AddParticles(particles, 3, 1.0f);
    const float depths[] = {5.0f, 20.0f, 0.0f};
    for (size_t i = 0; i < 3; ++i)
        particles.position.z[i] = depths[i];
    const CameraAtTen camera;
    std::vector<ParticleSortEntry> entries(4);
    BuildParticleSortOrder(kParticleSortByDistance, particles, camera.worldToCamera, camera.cameraToWorld,
                           entries.data(), entries.size());
    EXPECT_EQ(Indices(entries), (std::vector<uint32_t>{2, 0, 1, 1}));
    EXPECT_EQ(std::bit_cast<float>(entries[0].key), -10.0f);
    EXPECT_EQ(std::bit_cast<float>(entries[2].key), -1.1920929e-7f);
}

TEST(ParticleSortOrder, ByAgeTheYoungestOrTheOldestComesFirstAndThePaddingRepeatsTheLast)
{
    struct Case
    {
        ParticleSystemSortMode mode;
        std::vector<uint32_t> order;
    };
    const Case cases[] = {
        {kParticleSortOldestFirst, {1, 2, 0, 0}},
        {kParticleSortYoungestFirst, {0, 2, 1, 1}},
    };
    ParticleBuffer particles;
    AddParticles(particles, 3, 1.0f);
    const float ages[] = {10.0f, 80.0f, 50.0f};
    for (size_t i = 0; i < 3; ++i)
        particles.agePercent[i] = ages[i];
    const CameraAtTen camera;
    for (const Case& c : cases)
    {
        std::vector<ParticleSortEntry> entries(4);
        BuildParticleSortOrder(c.mode, particles, camera.worldToCamera, camera.cameraToWorld, entries.data(),
                               entries.size());
        EXPECT_EQ(Indices(entries), c.order) << c.mode;
    }
}

TEST(ParticleSortOrder, SevenParticlesFillEightEntries)
{
    ParticleBuffer particles;
    AddParticles(particles, 7, 1.0f);
    for (size_t i = 0; i < 7; ++i)
        particles.agePercent[i] = static_cast<float>(i);
    const CameraAtTen camera;
    std::vector<ParticleSortEntry> entries(8, ParticleSortEntry{99, 99});
    BuildParticleSortOrder(kParticleSortOldestFirst, particles, camera.worldToCamera, camera.cameraToWorld,
                           entries.data(), entries.size());
    EXPECT_EQ(Indices(entries), (std::vector<uint32_t>{6, 5, 4, 3, 2, 1, 0, 0}));
}

TEST(ParticleSortOrder, TheIntrosortOrdersAnyInputByDescendingKeyBits)
{
    std::mt19937 random(7);
    std::vector<std::vector<uint32_t>> inputs;
    for (size_t size : {0u, 1u, 2u, 31u, 32u, 65u, 1000u, 5000u})
    {
        std::vector<uint32_t> keys(size);
        for (uint32_t& key : keys)
            key = random() % 50;
        inputs.push_back(keys);
        std::vector<uint32_t> spread(size);
        for (uint32_t& key : spread)
            key = static_cast<uint32_t>(random());
        inputs.push_back(spread);
        std::vector<uint32_t> ascending(size);
        for (size_t i = 0; i < size; ++i)
            ascending[i] = static_cast<uint32_t>(i);
        inputs.push_back(ascending);
        inputs.push_back(std::vector<uint32_t>(ascending.rbegin(), ascending.rend()));
        inputs.push_back(std::vector<uint32_t>(size, 0x80000000u));
    }
    for (const std::vector<uint32_t>& keys : inputs)
    {
        std::vector<ParticleSortEntry> entries;
        for (size_t i = 0; i < keys.size(); ++i)
            entries.push_back({static_cast<uint32_t>(i), keys[i]});
        SortParticleEntries(entries.data(), entries.size());
        std::vector<uint32_t> expected(keys);
        std::sort(expected.rbegin(), expected.rend());
        std::vector<uint32_t> sorted;
        std::vector<uint32_t> indices;
        for (const ParticleSortEntry& entry : entries)
        {
            sorted.push_back(entry.key);
            indices.push_back(entry.index);
        }
        EXPECT_EQ(sorted, expected) << keys.size();
        // Every particle is still there once.
        std::sort(indices.begin(), indices.end());
        for (size_t i = 0; i < indices.size(); ++i)
            ASSERT_EQ(indices[i], i);
    }
}
