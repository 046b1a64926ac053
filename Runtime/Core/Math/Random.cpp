#include "Runtime/Core/Math/Random.h"

#include <ctime>

namespace randomdetail
{
constexpr uint32_t kLaneOffset = 367;

uint32_t Step(uint32_t& x, uint32_t& y, uint32_t& z, uint32_t& w)
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}
} // namespace randomdetail

void Rand::SetSeed(uint32_t seed)
{
    m_X = seed;
    m_Y = seed * 1812433253u + 1u;
    m_Z = seed * 88293849u + 1812433254u;
    m_W = seed * 1790253981u + 1900727103u;
}

void Rand::SetState(const State& state)
{
    m_X = state.x;
    m_Y = state.y;
    m_Z = state.z;
    m_W = state.w;
}

void Rand::SeedFromTime()
{
    SetSeed(static_cast<uint32_t>(std::time(nullptr)));
}

uint32_t Rand::Get()
{
    return randomdetail::Step(m_X, m_Y, m_Z, m_W);
}

void Rand4::SetSeed(uint32_t seed)
{
    for (uint32_t i = 0; i < kLanes; ++i)
    {
        m_X[i] = seed + randomdetail::kLaneOffset * i;
        m_Y[i] = (seed * 1812433253u + 1u) - 556927029u * i;
        m_Z[i] = (seed * 88293849u + 1812433254u) - 1955895785u * i;
        m_W[i] = (seed * 1790253981u + 1900727103u) - 106785261u * i;
    }
}

void Rand4::SetSeedInEveryLane(uint32_t seed)
{
    for (int i = 0; i < kLanes; ++i)
    {
        m_X[i] = seed;
        m_Y[i] = seed * 1812433253u + 1u;
        m_Z[i] = seed * 88293849u + 1812433254u;
        m_W[i] = seed * 1790253981u + 1900727103u;
    }
}

void Rand4::Get(uint32_t out[kLanes])
{
    for (int i = 0; i < kLanes; ++i)
        out[i] = randomdetail::Step(m_X[i], m_Y[i], m_Z[i], m_W[i]);
}

Rand& GetGlobalRand()
{
    static Rand rand = []()
    {
        Rand seeded;
        seeded.SeedFromTime();
        return seeded;
    }();
    return rand;
}
