#include "Runtime/Animation/Kinetra/RootMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Runtime/Animation/Kinetra/ClipRootMotionCurves.h"
#include "Runtime/Animation/Kinetra/ClipTime.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
using math::float4;
using math::xform;

namespace
{
constexpr float4 kUp{0, 1, 0, 0};

// The turn about y that is left of q once its y axis is brought back upright.
float4 Heading(float4 q)
{
    const float4 up = math::QuatRotate(q, kUp);
    const float w = 1 + math::Dot3(up, kUp);
    // Upside down the shortest arc is any half turn about a horizontal axis; x is as good as any.
    const float4 arc = w < 1e-6f ? float4{1, 0, 0, 0} : math::QuatNormalize(math::Cross3(up, kUp) + float4{0, 0, 0, w});
    float4 heading = math::QuatMul(arc, q);
    heading.x = 0;
    heading.z = 0;
    return math::QuatNormalize(heading);
}

float4 Scaled(float4 q, float f)
{
    return math::QuatNormalize({f * q.x, f * q.y, f * q.z, q.w});
}

// Advances a root-space transform along the loop's start-to-stop mismatch by the clip position.
void BlendLoop(xform& x, const xform& mismatch, float position)
{
    x.t = x.t + math::QuatRotate(x.q, x.s * (mismatch.t * position));
    x.q = math::QuatMul(x.q, Scaled(mismatch.q, position));
}

float DivisorOf(float w)
{
    return std::abs(w) < 1e-6f ? 1e-6f : w;
}

constexpr float4 kMirrorT{-1, 1, 1, 0};
constexpr float4 kMirrorQ{1, -1, -1, 1};

void Mirror(xform& x)
{
    x.t = x.t * kMirrorT;
    x.q = x.q * kMirrorQ;
}

xform MirrorFoot(const xform& foot)
{
    xform mirrored = foot;
    mirrored.t = foot.t * kMirrorT;
    mirrored.q = math::QuatNormalize(math::QuatMul(foot.q * kMirrorQ, float4{0, 1, 0, 0}));
    return mirrored;
}

void SwapMirroredFeet(xform& left, xform& right)
{
    const xform newLeft = MirrorFoot(right);
    right = MirrorFoot(left);
    left = newLeft;
}

struct Feet
{
    xform left;
    xform right;
};

void FootOutput(const xform& previous, const xform& delta, const xform& current, float dt, xform& out, float& speedT,
                float& speedQ)
{
    out = math::XformMul(math::XformInvert(previous), math::XformMul(delta, current));
    speedT = math::Length3(out.t) / dt;
    const float w = DivisorOf(out.q.w);
    const float4 angles{2 * std::atan(out.q.x / w), 2 * std::atan(out.q.y / w), 2 * std::atan(out.q.z / w), 0};
    speedQ = math::Length3(angles) / dt;
}

// The orientation offset as a turn about y.
float4 OrientationOffset(float degrees)
{
    const float pi = std::numbers::pi_v<float>;
    float a = degrees * 0.017453292f;
    a = std::copysign(std::fmod(std::abs(a) + pi, 2 * pi) - pi, a);
    const float h = std::clamp(a / 2, -1.5707954f, 1.5707954f);
    return math::QuatNormalize({0, std::tan(h), 0, 1});
}
} // namespace

xform XformPower(const xform& d, int n)
{
    xform result;
    for (int i = 0; i < n; ++i)
    {
        result.t = result.t + math::QuatRotate(result.q, d.t);
        result.q = math::QuatMul(result.q, d.q);
    }
    return result;
}

xform AccumulateLoopCycles(const xform& x, const xform& start, const xform& stop, int n, float speed)
{
    if (n == 0)
        return x;
    const bool forward = (n < 0) == std::signbit(speed);
    const xform& from = forward ? start : stop;
    const xform& to = forward ? stop : start;
    const xform d = math::XformMul(to, math::XformInvert(from));
    xform result = math::XformMul(XformPower(d, std::abs(n)), x);
    result.s = x.s;
    return result;
}

namespace
{
// The motion's frames: the clip's first and last, and this evaluation's and the previous one's.
struct MotionFrames
{
    xform start, stop, now, before;
};

// Without motion curves, height comes from the lower foot when the clip asks for it.
void LowerToFeet(const ClipMuscleConstant& constant, const xform& rootNow, const xform& rootBefore, const Feet& feetNow,
                 const Feet& feetBefore, MotionFrames& m)
{
    const human::HumanGoal* goals = constant.m_DeltaPose.m_GoalArray;
    auto lowest = [](xform& x, const xform& left, const xform& right) {
        x.t.y = std::min({x.t.y, left.t.y, right.t.y});
    };
    lowest(m.start, math::XformMul(constant.m_StartX, constant.m_LeftFootStartX),
           math::XformMul(constant.m_StartX, constant.m_RightFootStartX));
    lowest(
        m.stop,
        math::XformMul(math::XformMul(constant.m_StopX, constant.m_LeftFootStartX), math::XformInvert(goals[0].m_X)),
        math::XformMul(math::XformMul(constant.m_StopX, constant.m_RightFootStartX), math::XformInvert(goals[1].m_X)));
    lowest(m.now, math::XformMul(rootNow, feetNow.left), math::XformMul(rootNow, feetNow.right));
    lowest(m.before, math::XformMul(rootBefore, feetBefore.left), math::XformMul(rootBefore, feetBefore.right));
}

// The frames from the root curves: their heading only, placed by the clip's level, offsets and loop blends.
void RootCurveFrames(const ClipMuscleConstant& constant, bool human, const xform& rootNow, const xform& rootBefore,
                     const Feet& feetNow, const Feet& feetBefore, MotionFrames& m, MotionOutput& output)
{
    m.start = ReadXformFromDeltaStart(constant, kRootCurveBase);
    m.stop = ReadXformFromDeltaStop(constant, kRootCurveBase);
    m.now = rootNow;
    m.before.t = rootBefore.t;
    m.start.q = Heading(m.start.q);
    m.stop.q = Heading(m.stop.q);
    m.now.q = Heading(m.now.q);
    if (human && constant.m_HeightFromFeet)
        LowerToFeet(constant, rootNow, rootBefore, feetNow, feetBefore, m);

    float level = constant.m_Level;
    if (constant.m_KeepOriginalPositionY)
        level -= m.start.t.y;
    float4 offset{0, level, 0, 0};
    if (constant.m_KeepOriginalPositionXZ)
    {
        offset.x = -m.start.t.x;
        offset.z = -m.start.t.z;
    }
    float4 orientation = OrientationOffset(constant.m_OrientationOffsetY);
    if (constant.m_KeepOriginalOrientation)
        orientation = math::QuatMul(orientation, math::QuatConj(m.start.q));

    for (xform* x : {&m.start, &m.stop, &m.now, &m.before})
        x->t = x->t + offset;
    for (xform* x : {&m.start, &m.stop, &m.now})
        x->q = math::QuatNormalize(math::QuatMul(orientation, x->q));

    if (constant.m_LoopBlendOrientation)
        m.stop.q = m.now.q = m.before.q = m.start.q;
    else
        m.before.q = math::QuatNormalize(math::QuatMul(orientation, Heading(rootBefore.q)));
    if (constant.m_LoopBlendPositionY)
        for (xform* x : {&m.stop, &m.now, &m.before})
            x->t.y = m.start.t.y;
    if (constant.m_LoopBlendPositionXZ)
        for (xform* x : {&m.stop, &m.now, &m.before})
        {
            x->t.x = m.start.t.x;
            x->t.z = m.start.t.z;
        }
    output.m_PivotFactor = constant.m_LoopBlendPositionXZ ? 0 : 1;
}

// The root (and the feet) moves by the loop's mismatch over the cycle, so that the loop closes.
void BlendLoopMismatch(const ClipMuscleConstant& constant, bool human, const MotionFrames& m, float position,
                       float previousPosition, xform& rootInNow, xform& rootInBefore, Feet& feetNow, Feet& feetBefore)
{
    const xform startInMotion = math::XformMul(math::XformInvert(m.start), constant.m_StartX);
    const xform stopInMotion = math::XformMul(math::XformInvert(m.stop), constant.m_StopX);
    xform mismatch;
    mismatch.t = math::QuatRotate(math::QuatConj(stopInMotion.q), startInMotion.t - stopInMotion.t);
    mismatch.q = math::QuatMul(math::QuatConj(stopInMotion.q), startInMotion.q);
    BlendLoop(rootInNow, mismatch, position);
    if (!human)
        return;
    const human::HumanGoal* goals = constant.m_DeltaPose.m_GoalArray;
    BlendLoop(rootInBefore, mismatch, previousPosition);
    BlendLoop(feetNow.left, goals[0].m_X, position);
    BlendLoop(feetNow.right, goals[1].m_X, position);
    BlendLoop(feetBefore.left, goals[0].m_X, previousPosition);
    BlendLoop(feetBefore.right, goals[1].m_X, previousPosition);
}

// The motion since the previous evaluation, whole loop cycles included; the current frame takes the
// accumulated cycles when the input asks for them.
xform MotionDelta(const ClipMuscleConstant& constant, const ClipSampleInput& input, bool hasMotion, float cycle,
                  float previousCycle, MotionFrames& m)
{
    xform delta;
    if (constant.m_LoopTime)
    {
        const xform advanced = AccumulateLoopCycles(m.now, m.start, m.stop,
                                                    static_cast<int>(std::trunc(cycle - previousCycle)), input.m_Speed);
        delta = math::XformMul(math::XformInvert(m.before), advanced);
        if (input.m_AccumulateCycles)
            m.now = AccumulateLoopCycles(m.now, m.start, m.stop, static_cast<int>(std::trunc(cycle)), 0);
    }
    else if (input.m_PreviousTime != input.m_Time)
    {
        delta.t = math::QuatRotate(math::QuatConj(m.before.q), m.now.t - m.before.t);
        delta.q = math::QuatMul(math::QuatConj(m.before.q), m.now.q);
    }

    // Only the turn about y survives a root-curve delta; rebuilding the rotation from its axis over w
    // keeps a motion-curve delta as it was.
    const float w = DivisorOf(delta.q.w);
    float4 axis{delta.q.x / w, delta.q.y / w, delta.q.z / w, 0};
    if (!hasMotion)
    {
        if (constant.m_LoopBlendPositionY)
            delta.t.y = 0;
        if (constant.m_LoopBlendPositionXZ)
            delta.t.x = delta.t.z = 0;
        axis.x = axis.z = 0;
        if (constant.m_LoopBlendOrientation)
            axis.y = 0;
    }
    delta.q = math::QuatNormalize({axis.x, axis.y, axis.z, 1});
    return delta;
}

void WriteMotionOutput(const ClipMuscleConstant& constant, const ClipSampleInput& input, bool human, const xform& delta,
                       const xform& rootInNow, const MotionFrames& m, const Feet& feetNow, const Feet& feetBefore,
                       MotionOutput& output)
{
    const float dt = input.m_Speed == 0 ? 0
                                        : (input.m_Time - input.m_PreviousTime) *
                                              (constant.m_StopTime - constant.m_StartTime) / std::abs(input.m_Speed);
    output.m_DT = dt;
    if (dt != 0)
        output.m_Velocity = float4{delta.t.x, delta.t.y, delta.t.z, 0} * (1 / dt);
    AngularVelocityFromDeltaRotation(output, delta.q);
    output.m_RootX = rootInNow;
    if (input.m_RelativeToStart)
    {
        const xform fromStart = math::XformInvert(m.start);
        output.m_MotionX = math::XformMul(fromStart, m.now);
        output.m_MotionStartX = xform{};
        output.m_MotionStopX = math::XformMul(fromStart, m.stop);
    }
    else
    {
        output.m_MotionX = m.now;
        output.m_MotionStartX = m.start;
        output.m_MotionStopX = m.stop;
    }
    if (dt != 0 && human)
    {
        FootOutput(feetBefore.left, delta, feetNow.left, dt, output.m_LeftFootX, output.m_LeftFootSpeedT,
                   output.m_LeftFootSpeedQ);
        FootOutput(feetBefore.right, delta, feetNow.right, dt, output.m_RightFootX, output.m_RightFootSpeedT,
                   output.m_RightFootSpeedQ);
    }
}
} // namespace

void EvaluateRootMotion(const ClipMuscleConstant& constant, const ClipSampleInput& input, const float* previousValues,
                        const float* currentValues, MotionOutput& output, bool human)
{
    InitMotionOutput(output);
    const bool hasMotion = HasMotionCurves(constant);
    const bool hasRoot = HasRootCurves(constant);
    if (!hasMotion && !hasRoot && !human)
        return;

    const bool negative = input.m_Time < 0;
    const float cycleOffset = constant.m_CycleOffset + input.m_CycleOffset;
    float previousPosition, previousCycle, position, cycle;
    ComputeClipTime(constant.m_LoopTime, previousPosition, previousCycle, negative, input.m_PreviousTime, 0, 1,
                    cycleOffset, input.m_Speed);
    ComputeClipTime(constant.m_LoopTime, position, cycle, negative, input.m_Time, 0, 1, cycleOffset, input.m_Speed);

    const xform rootNow = ReadXformFromValues(constant, currentValues, kRootCurveBase);
    const xform rootBefore = ReadXformFromValues(constant, previousValues, kRootCurveBase);
    Feet feetNow, feetBefore;
    if (human)
    {
        feetNow = {ReadXformFromValues(constant, currentValues, kLeftFootGoalCurveBase),
                   ReadXformFromValues(constant, currentValues, kRightFootGoalCurveBase)};
        feetBefore = {ReadXformFromValues(constant, previousValues, kLeftFootGoalCurveBase),
                      ReadXformFromValues(constant, previousValues, kRightFootGoalCurveBase)};
    }

    MotionFrames m;
    if (hasMotion)
    {
        m.start = ReadXformFromDeltaStart(constant, kMotionCurveBase);
        m.stop = ReadXformFromDeltaStop(constant, kMotionCurveBase);
        m.before = ReadXformFromValues(constant, previousValues, kMotionCurveBase);
        m.now = ReadXformFromValues(constant, currentValues, kMotionCurveBase);
    }
    else
        RootCurveFrames(constant, human, rootNow, rootBefore, feetNow, feetBefore, m, output);

    xform rootInNow = math::XformMul(math::XformInvert(m.now), rootNow);
    xform rootInBefore = math::XformMul(math::XformInvert(m.before), rootBefore);
    if (constant.m_LoopTime && constant.m_LoopBlend)
        BlendLoopMismatch(constant, human, m, position, previousPosition, rootInNow, rootInBefore, feetNow, feetBefore);
    if (human)
    {
        // The goal curves are stored relative to the root.
        feetNow = {math::XformMul(rootInNow, feetNow.left), math::XformMul(rootInNow, feetNow.right)};
        feetBefore = {math::XformMul(rootInBefore, feetBefore.left), math::XformMul(rootInBefore, feetBefore.right)};
    }

    xform delta = MotionDelta(constant, input, hasMotion, cycle, previousCycle, m);
    if (human && constant.m_Mirror != input.m_Mirror)
    {
        for (xform* x : {&delta, &rootInNow, &m.now, &m.start, &m.stop})
            Mirror(*x);
        SwapMirroredFeet(feetNow.left, feetNow.right);
        SwapMirroredFeet(feetBefore.left, feetBefore.right);
    }
    WriteMotionOutput(constant, input, human, delta, rootInNow, m, feetNow, feetBefore, output);
}
} // namespace kinetra
