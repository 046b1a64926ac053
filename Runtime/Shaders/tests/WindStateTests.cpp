#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "Runtime/Shaders/Wind/WindState.h"

// The simulation against a model written from the same rules in doubles, with a generator of its own
// that starts from the shared one's state.
namespace windstatetests
{
struct Vec3
{
    double x, y, z;
};
Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
double Length(Vec3 a)
{
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}
Vec3 Unit(Vec3 a)
{
    const double l = Length(a);
    return l > 0 ? a * (1.0 / l) : Vec3{0, 0, 0};
}
double Clamp01(double v)
{
    return std::min(std::max(v, 0.0), 1.0);
}

struct Model
{
    const WindParameters& p;
    uint32_t rx, ry, rz, rw;
    double strength = 0, lastTime = -1, gust = 0, gustTarget = 0, riseEnd = 0, gustEnd = 0, gustStart = 0,
           gustStartValue = 0, fallStart = 0, targetStrength = 0, sStart = 0, sEnd = 0, startStrength = 0, dStart = 0,
           dEnd = 0;
    Vec3 direction{0, 0, 0}, target{0, 0, 0}, midpoint{0, 0, 0}, startDirection{0, 0, 0};
    double oscillators[10] = {};
    double out[15][4] = {};

    Model(const WindParameters& parameters, const WindGustRandom& random)
        : p(parameters), rx(random.x), ry(random.y), rz(random.z), rw(random.w)
    {
    }

    double Draw()
    {
        const uint32_t t = rx ^ (rx << 11);
        rx = ry;
        ry = rz;
        rz = rw;
        rw = rw ^ (rw >> 19) ^ t ^ (t >> 8);
        return double(rw & 0x7FFFFF) * 1.1920930376163766e-07;
    }

    void Set(Vec3 d, double s)
    {
        if (d.x != target.x || d.y != target.y || d.z != target.z)
        {
            target = d;
            dStart = lastTime;
            const double e = 1 - ((direction.x * d.x + direction.y * d.y + direction.z * d.z) + 1) * 0.5;
            dEnd = dStart + p.directionResponseTime * e + 0.5 * p.directionResponseTime * (1 - e);
            startDirection = direction;
            midpoint = Unit((direction + d) * 0.5);
        }
        if (s != targetStrength)
        {
            sStart = lastTime;
            const double f = std::fabs(s - strength);
            sEnd = sStart + p.strengthResponseTime * f + 0.5 * p.strengthResponseTime * (1 - f);
            startStrength = strength;
            targetStrength = s;
        }
    }

    void Gust(double t, double dt)
    {
        if (t > gustEnd || (t > riseEnd && t < fallStart))
        {
            const double r1 = Draw();
            if (dt * (1 - r1) < p.gustFrequency * dt * 0.01)
            {
                const double r2 = Draw(), r3 = Draw(), r4 = Draw(), r5 = Draw();
                gustStart = t;
                gustStartValue = gust;
                gustTarget = std::min(p.gustStrengthBounds[0] * r2 + p.gustStrengthBounds[1] * (1 - r2), 1 - strength);
                const double d = std::fabs(gustTarget - strength);
                const double T = p.strengthResponseTime * d + 0.5 * p.strengthResponseTime * (1 - d);
                const double scale = gustTarget > gust ? p.gustRiseScale : p.gustFallScale;
                riseEnd = t + scale * (T * r3 + 2 * T * (1 - r3));
                fallStart = riseEnd + p.gustDurationBounds[0] * r4 + p.gustDurationBounds[1] * (1 - r4);
                gustEnd = fallStart + p.gustFallScale * (2 * T * r5 + 3 * T * (1 - r5));
            }
        }
        if (t < riseEnd)
        {
            const double g = (t - gustStart) / (riseEnd - gustStart);
            const double s = 1 / (1 + std::exp(6 - 12 * g));
            gust = gustTarget * s + gustStartValue * (1 - s);
        }
        else if (t > fallStart && gustEnd > 0 && gustEnd > fallStart)
        {
            const double g = (t - fallStart) / (gustEnd - fallStart);
            const double s = 0.5 * g + 0.5 / (1 + std::exp(6 - 12 * g));
            gust = gustTarget * (1 - s);
        }
        gust = Clamp01(gust);
    }

    void Advance(double t)
    {
        const double dt = lastTime == -1 ? 0 : t - lastTime;
        lastTime = t;
        Gust(t, dt);
        const double e = dStart == dEnd ? 1 : Clamp01((t - dStart) / (dEnd - dStart));
        const double f = 0.5 * e + 0.5 * e * e * (3 - 2 * e);
        direction = Unit(f < 0.5 ? startDirection + (midpoint - startDirection) * (2 * f)
                                 : midpoint + (target - midpoint) * (2 * (f - 0.5)));
        double u = 0;
        if (sStart != sEnd)
        {
            const double v = Clamp01((t - sStart) / (sEnd - sStart));
            u = v * v * (3 - 2 * v);
        }
        strength = targetStrength * u + startStrength * (1 - u);
        const double w = Clamp01(gust + strength);
        const int k = int(9 * w);
        const int a = k > 8 ? 9 : k, b = k > 8 ? 9 : k + 1;
        const double fraction = k > 8 ? 0 : 9 * w - k;
        auto lerp = [&](const WindTable& table)
        { return (1 - fraction) * table.points[a] + fraction * table.points[b]; };
        for (int n = 0; n < 10; ++n)
            oscillators[n] += dt * lerp(p.oscillatorFrequencies[n]);
        const WindParameters::Branch& b1 = p.branches[0];
        const WindParameters::Branch& b2 = p.branches[1];
        auto set = [&](int row, double x, double y, double z, double ww)
        {
            out[row][0] = x;
            out[row][1] = y;
            out[row][2] = z;
            out[row][3] = ww;
        };
        set(0, direction.x, direction.y, direction.z, w);
        set(1, oscillators[0], lerp(p.globalDistance), p.globalHeight == 0 ? 1 : 1 / double(p.globalHeight),
            p.globalHeightExponent);
        set(2, oscillators[1], lerp(b1.motion), oscillators[2], lerp(b2.motion));
        set(3, b1.twitch[0], b1.twitch[1], b2.twitch[0], b2.twitch[1]);
        set(4, lerp(b1.whip), lerp(b2.whip), 0, 0);
        const Vec3 lean = Unit({direction.x, direction.y + p.anchorOffset, direction.z});
        const Vec3 anchor = Vec3{p.anchorPosition.x, p.anchorPosition.y, p.anchorPosition.z} +
                            lean * (double(p.heightScale) * p.anchorDistanceScale);
        const double anchorLength = Length(anchor);
        set(5, anchor.x / anchorLength, anchor.y / anchorLength, anchor.z / anchorLength, anchorLength);
        set(6, lerp(p.adherence), lerp(b1.distance) * (p.scaleFirstBranchDistanceByHeight ? p.heightScale : 1),
            lerp(b2.distance) * (p.scaleSecondBranchDistanceByHeight ? p.heightScale : 1), 0);
        set(7, b1.turbulence, b2.turbulence, 0, 0);
        for (int leaf = 0; leaf < 2; ++leaf)
        {
            const WindParameters::Leaf& l = p.leaves[leaf];
            const double frequency = lerp(p.oscillatorFrequencies[5 + 3 * leaf]);
            set(8 + 3 * leaf, oscillators[3 + 3 * leaf], lerp(l.ripple), l.rippleConstant, 0);
            set(9 + 3 * leaf, oscillators[4 + 3 * leaf], lerp(l.tumble[0]), lerp(l.tumble[1]), lerp(l.tumble[2]));
            set(10 + 3 * leaf, lerp(l.twitch), frequency < 1.0 / 8388608 ? 0 : 10 * l.sharpness / frequency,
                oscillators[5 + 3 * leaf], 0);
        }
        set(14, oscillators[9], lerp(p.frondRipple), p.frondRippleConstants[0], p.frondRippleConstants[1]);
    }
};

WindParameters RandomParameters()
{
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> value(0.0f, 2.0f);
    auto fill = [&](WindTable& table)
    {
        for (float& point : table.points)
            point = value(random);
    };
    WindParameters p = {};
    p.strengthResponseTime = 1.5f;
    p.directionResponseTime = 2.5f;
    p.anchorOffset = 0.3f;
    p.anchorDistanceScale = 0.7f;
    for (WindTable& table : p.oscillatorFrequencies)
        fill(table);
    p.globalHeight = 4.0f;
    p.globalHeightExponent = 1.5f;
    fill(p.globalDistance);
    fill(p.adherence);
    for (WindParameters::Branch& branch : p.branches)
    {
        fill(branch.motion);
        fill(branch.distance);
        fill(branch.whip);
        branch.turbulence = value(random);
        branch.twitch[0] = value(random);
        branch.twitch[1] = value(random);
    }
    for (WindParameters::Leaf& leaf : p.leaves)
    {
        fill(leaf.ripple);
        for (WindTable& table : leaf.tumble)
            fill(table);
        fill(leaf.twitch);
        leaf.sharpness = value(random);
        leaf.rippleConstant = value(random);
    }
    fill(p.frondRipple);
    p.frondRippleConstants[0] = 0.25f;
    p.frondRippleConstants[1] = 0.75f;
    p.globalOffsetSpeed = 1.0f;
    p.gustFrequency = 20.0f;
    p.gustStrengthBounds[0] = 0.2f;
    p.gustStrengthBounds[1] = 0.6f;
    p.gustDurationBounds[0] = 0.5f;
    p.gustDurationBounds[1] = 1.5f;
    p.gustRiseScale = 1.0f;
    p.gustFallScale = 1.2f;
    p.anchorPosition = Vector3f(0.5f, 2.0f, -0.25f);
    p.heightScale = 3.0f;
    p.scaleFirstBranchDistanceByHeight = true;
    p.animationEnabled = true;
    p.gustingEnabled = true;
    return p;
}
} // namespace windstatetests

using namespace windstatetests;

TEST(WindState, ThreeHundredFramesFollowTheModelWithinFloatRounding)
{
    const WindParameters parameters = RandomParameters();
    WindState state(parameters);
    Model model(parameters, SharedWindGustRandom());
    int gustFrames = 0;
    for (int frame = 0; frame < 300; ++frame)
    {
        // Uneven frames; the wind turns, strengthens, then reverses and calms.
        const double t = 10.0 + frame / 30.0 + (frame % 3) * 0.004;
        const Vector3f direction = frame < 100   ? Vector3f(0.6f, 0.0f, 0.8f)
                                   : frame < 200 ? Vector3f(0.0f, 0.0f, 1.0f)
                                                 : Vector3f(0.0f, 0.0f, -1.0f);
        const float strength = frame < 100 ? 0.5f : frame < 200 ? 0.9f : 0.2f;
        state.SetDirectionAndStrength(direction, strength);
        model.Set({direction.x, direction.y, direction.z}, strength);
        state.Advance(true, t);
        model.Advance(t);
        gustFrames += state.GustValue() > 0.0f ? 1 : 0;
        for (int row = 0; row < kWindOutputCount; ++row)
        {
            const Vector4f& actual = state.Output(WindOutput(row));
            for (int lane = 0; lane < 4; ++lane)
            {
                const double expected = model.out[row][lane];
                ASSERT_NEAR(actual[lane], expected, 2e-5 * std::max(1.0, std::fabs(expected)))
                    << "frame " << frame << " vector " << row << " lane " << lane;
            }
        }
    }
    EXPECT_GT(gustFrames, 30) << "the run should have gusts";
    EXPECT_LT(gustFrames, 300);
}

TEST(WindState, TheFirstAdvanceHasNoElapsedTimeAndARestingStateShowsRestValues)
{
    WindParameters parameters = RandomParameters();
    parameters.gustingEnabled = false;
    WindState state(parameters);
    state.SetDirectionAndStrength(Vector3f(1.0f, 0.0f, 0.0f), 1.0f);
    state.Advance(true, 5.0);
    EXPECT_EQ(state.Output(kWindGlobal).x, 0.0f) << "no oscillator moves on the first advance";
    // Strength 1 reads point 9 of every table.
    state.Advance(true, 5.0 + 2.0 * parameters.strengthResponseTime);
    EXPECT_EQ(state.CurrentStrength(), 1.0f);
    EXPECT_EQ(state.Output(kWindGlobal).y, parameters.globalDistance.points[9]);
    EXPECT_EQ(state.Output(kWindVector), Vector4f(1.0f, 0.0f, 0.0f, 1.0f));

    state.Advance(false, 20.0);
    const Vector4f rest[kWindOutputCount] = {
        {1, 0, 0, 0}, {0, 0, 1, 1}, {}, {}, {}, {}, {}, {}, {0, 0, 1, 0}, {}, {}, {0, 0, 1, 0}, {}, {}, {0, 0, 0, 1},
    };
    for (int row = 0; row < kWindOutputCount; ++row)
        EXPECT_EQ(state.Output(WindOutput(row)), rest[row]) << row;
    EXPECT_EQ(state.LastTime(), 20.0);
}

// Keeping the direction starts no transition; reversing it takes the whole direction response time.
TEST(WindState, ReversingTheDirectionTakesTheFullResponseTime)
{
    WindParameters parameters = RandomParameters();
    parameters.gustingEnabled = false;
    WindState state(parameters);
    state.SetDirectionAndStrength(Vector3f(1.0f, 0.0f, 0.0f), 0.5f);
    state.Advance(true, 0.0);
    state.Advance(true, 10.0);
    ASSERT_EQ(state.CurrentDirection(), Vector3f(1.0f, 0.0f, 0.0f));
    state.SetDirectionAndStrength(Vector3f(1.0f, 0.0f, 0.0f), 0.5f);
    state.Advance(true, 10.001);
    EXPECT_EQ(state.CurrentDirection(), Vector3f(1.0f, 0.0f, 0.0f));

    // Through a zero midpoint the heading flips when the eased blend passes half way: at half the
    // transition's length, which is the whole response time.
    state.SetDirectionAndStrength(Vector3f(-1.0f, 0.0f, 0.0f), 0.5f);
    state.Advance(true, 10.001 + parameters.directionResponseTime * 0.45);
    EXPECT_EQ(state.CurrentDirection(), Vector3f(1.0f, 0.0f, 0.0f));
    state.Advance(true, 10.001 + parameters.directionResponseTime * 0.55);
    EXPECT_EQ(state.CurrentDirection(), Vector3f(-1.0f, 0.0f, 0.0f));
}
