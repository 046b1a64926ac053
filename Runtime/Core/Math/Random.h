#pragma once
#include <cstdint>

// Marsaglia's xorshift128: fast, small-state, not for anything that needs unpredictability.
class Rand
{
public:
    explicit Rand(uint32_t seed = 0) { SetSeed(seed); }

    void SetSeed(uint32_t seed);
    // Seeds from the current calendar time in seconds.
    void SeedFromTime();

    uint32_t Get();

    // The four state words, for a caller that must later go on with the very same sequence.
    struct State
    {
        uint32_t x;
        uint32_t y;
        uint32_t z;
        uint32_t w;
    };
    State GetState() const { return {m_X, m_Y, m_Z, m_W}; }
    void SetState(const State& state);
    // The first state word, which seeds generators derived from this one.
    uint32_t GetFirstWord() const { return m_X; }

private:
    uint32_t m_X;
    uint32_t m_Y;
    uint32_t m_Z;
    uint32_t m_W;
};

// Four xorshift128 generators side by side; lane i yields the same sequence as Rand(seed + 367·i).
class Rand4
{
public:
    static constexpr int kLanes = 4;

    explicit Rand4(uint32_t seed = 0) { SetSeed(seed); }

    void SetSeed(uint32_t seed);
    // Every lane at Rand(seed)'s state, the same numbers in each until SetSeed spreads them.
    void SetSeedInEveryLane(uint32_t seed);
    // One output for each lane.
    void Get(uint32_t out[kLanes]);

private:
    uint32_t m_X[kLanes];
    uint32_t m_Y[kLanes];
    uint32_t m_Z[kLanes];
    uint32_t m_W[kLanes];
};

// The process-wide generator, seeded from the calendar time on first use. Not thread-safe: callers
// on other threads keep a Rand of their own.
Rand& GetGlobalRand();
