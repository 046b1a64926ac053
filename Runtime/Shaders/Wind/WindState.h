#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"

// A response table of the wind simulation: point i belongs to strength i / 9.
struct WindTable
{
    static constexpr int kPointCount = 10;
    float points[kPointCount];
};

// What a vegetation renderer sets up for one wind state; nothing in the simulation writes it. Names of
// lanes refer to the output vectors (WindOutput) they feed.
struct WindParameters
{
    static constexpr int kOscillatorCount = 10;

    // One level of branches: the motion table feeds "_ST_WindBranch", the distance table the
    // adherence lanes, the whip table "_ST_WindBranchWhip", the turbulence "_ST_WindTurbulences" and
    // the two twitch values "_ST_WindBranchTwitch".
    struct Branch
    {
        WindTable motion;
        WindTable distance;
        WindTable whip;
        float turbulence;
        float twitch[2];
    };
    // One kind of leaf: ripple table and constant ("_ST_WindLeafNRipple" y, z), three tumble tables
    // ("_ST_WindLeafNTumble" y to w), the twitch table and the sharpness ("_ST_WindLeafNTwitch" x, y).
    struct Leaf
    {
        WindTable ripple;
        WindTable tumble[3];
        WindTable twitch;
        float sharpness;
        float rippleConstant;
    };

    float strengthResponseTime;
    float directionResponseTime;
    float anchorOffset;
    float anchorDistanceScale;
    WindTable oscillatorFrequencies[kOscillatorCount];
    // "_ST_WindGlobal": z is 1 / height (1 for height 0), w the exponent, y the distance table.
    float globalHeight;
    float globalHeightExponent;
    WindTable globalDistance;
    WindTable adherence;
    Branch branches[2];
    Leaf leaves[2];
    WindTable frondRipple;
    float frondRippleConstants[2];
    float globalOffsetSpeed;
    // Gusts: the chance of one starting at an advance (in hundredths), the bounds a gust's strength and
    // its hold time are drawn between, and the scales of its rise and fall times.
    float gustFrequency;
    float gustStrengthBounds[2];
    float gustDurationBounds[2];
    float gustRiseScale;
    float gustFallScale;
    Vector3f anchorPosition;
    float heightScale;
    // Whether the branch distance lanes of "_ST_WindBranchAdherences" (y for the first level, z for
    // the second) scale by the height scale.
    bool scaleFirstBranchDistanceByHeight;
    bool scaleSecondBranchDistanceByHeight;
    // Without it a state rests: its outputs hold their rest values.
    bool animationEnabled;
    bool gustingEnabled;
};

// The fifteen vectors vegetation shaders read, in the order of their names.
enum WindOutput
{
    kWindVector = 0,
    kWindGlobal,
    kWindBranch,
    kWindBranchTwitch,
    kWindBranchWhip,
    kWindBranchAnchor,
    kWindBranchAdherences,
    kWindTurbulences,
    kWindLeaf1Ripple,
    kWindLeaf1Tumble,
    kWindLeaf1Twitch,
    kWindLeaf2Ripple,
    kWindLeaf2Tumble,
    kWindLeaf2Twitch,
    kWindFrondRipple,
    kWindOutputCount,
};

// The generator every wind state draws its gusts from: xorshift128, seeded as the engine seeds 0.
struct WindGustRandom
{
    uint32_t x = 0, y = 1, z = 1812433254u, w = 1900727103u;
    // In [0, 1): the low 23 bits of the next word times 2^-23 (slightly above).
    float Next();
};
// The one shared generator; main thread only, like the simulation.
WindGustRandom& SharedWindGustRandom();

// One animated wind: eases its direction and strength towards what it is given, adds random gusts,
// advances ten oscillators and fills the shader vectors. Main thread only.
class WindState
{
public:
    WindState() = default;
    explicit WindState(const WindParameters& parameters) : m_Parameters(parameters) {}

    // Starts a transition towards a new target direction or strength, from the values of the last
    // advance; an unchanged target starts nothing.
    void SetDirectionAndStrength(const Vector3f& direction, float strength);
    // Moves the simulation to time t (seconds); the first advance has no elapsed time.
    void Advance(bool enabled, double t);
    void UpdateGust(double t, double dt);
    void ComputeAnchor();

    WindParameters& Parameters() { return m_Parameters; }
    const WindParameters& Parameters() const { return m_Parameters; }
    const Vector4f& Output(WindOutput which) const { return m_Outputs[which]; }
    double LastTime() const { return m_LastTime; }
    // A state that is not advanced still keeps its clock, so the pause does not count as elapsed time.
    void SetLastTime(double t) { m_LastTime = t; }
    float CurrentStrength() const { return m_CurrentStrength; }
    const Vector3f& CurrentDirection() const { return m_CurrentDirection; }
    const Vector3f& TargetDirection() const { return m_TargetDirection; }
    float GustValue() const { return m_GustValue; }

private:
    void SetRestOutputs();

    WindParameters m_Parameters = {};

    float m_CurrentStrength = 0.0f;
    Vector3f m_CurrentDirection = Vector3f(0.0f, 0.0f, 0.0f);
    double m_LastTime = -1.0;
    float m_GustValue = 0.0f;
    double m_GustTarget = 0.0;
    double m_GustRiseEnd = 0.0;
    double m_GustEnd = 0.0;
    double m_GustStartTime = 0.0;
    double m_GustStartValue = 0.0;
    double m_GustFallStart = 0.0;
    float m_TargetStrength = 0.0f;
    double m_StrengthTransitionStart = 0.0;
    double m_StrengthTransitionEnd = 0.0;
    float m_StartStrength = 0.0f;
    Vector3f m_TargetDirection = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_MidpointDirection = Vector3f(0.0f, 0.0f, 0.0f);
    double m_DirectionTransitionStart = 0.0;
    double m_DirectionTransitionEnd = 0.0;
    Vector3f m_StartDirection = Vector3f(0.0f, 0.0f, 0.0f);
    float m_GlobalOffset[2] = {};
    float m_OscillatorIncrements[WindParameters::kOscillatorCount] = {};
    float m_OscillatorAccumulators[WindParameters::kOscillatorCount] = {};

    Vector4f m_Outputs[kWindOutputCount] = {};
};
