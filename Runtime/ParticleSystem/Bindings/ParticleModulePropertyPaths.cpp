#include "Runtime/ParticleSystem/Bindings/ParticleModulePropertyBindings.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

// Every module's animatable properties in index order: the index is each row's place in its table, and
// animation clips address the rows by the CRC-32 of the path.

#define TESSALY_AT(expr)                                                                                               \
    [](ParticleSystem& s) -> void* { return &(expr); }
#define TESSALY_FLOAT(path, expr)                                                                                      \
    {                                                                                                                  \
        path, kParticlePropertyFloatType, kParticlePropertyFloat, TESSALY_AT(expr), 0                                  \
    }
#define TESSALY_BOOL(path, expr)                                                                                       \
    {                                                                                                                  \
        path, kParticlePropertyBoolType, kParticlePropertyBool, TESSALY_AT(expr), 0                                    \
    }
// A bool setting registered under the float type.
#define TESSALY_BOOL_AS_FLOAT(path, expr)                                                                              \
    {                                                                                                                  \
        path, kParticlePropertyFloatType, kParticlePropertyBool, TESSALY_AT(expr), 0                                   \
    }
#define TESSALY_INT(path, expr)                                                                                        \
    {                                                                                                                  \
        path, kParticlePropertyFloatType, kParticlePropertyInt, TESSALY_AT(expr), 0                                    \
    }
#define TESSALY_CURVE(path, expr)                                                                                      \
    {                                                                                                                  \
        path, kParticlePropertyFloatType, kParticlePropertyCurveScalar, TESSALY_AT(expr), 0                            \
    }
#define TESSALY_CHANNEL(path, expr, channel)                                                                           \
    {                                                                                                                  \
        path, kParticlePropertyFloatType, kParticlePropertyGradientChannel, TESSALY_AT(expr), channel                  \
    }
#define TESSALY_GRADIENT(prefix, expr)                                                                                 \
    TESSALY_CHANNEL(prefix ".minColor.r", expr, 0), TESSALY_CHANNEL(prefix ".minColor.g", expr, 1),                    \
        TESSALY_CHANNEL(prefix ".minColor.b", expr, 2), TESSALY_CHANNEL(prefix ".minColor.a", expr, 3),                \
        TESSALY_CHANNEL(prefix ".maxColor.r", expr, 4), TESSALY_CHANNEL(prefix ".maxColor.g", expr, 5),                \
        TESSALY_CHANNEL(prefix ".maxColor.b", expr, 6), TESSALY_CHANNEL(prefix ".maxColor.a", expr, 7)

namespace ParticlePropertyTables
{
const ParticlePropertyPath kClampVelocityPaths[] = {
    TESSALY_CURVE("ClampVelocityModule.x.scalar", s.clampVelocity.x),
    TESSALY_CURVE("ClampVelocityModule.y.scalar", s.clampVelocity.y),
    TESSALY_CURVE("ClampVelocityModule.z.scalar", s.clampVelocity.z),
    TESSALY_CURVE("ClampVelocityModule.magnitude", s.clampVelocity.magnitude),
    TESSALY_FLOAT("ClampVelocityModule.dampen", s.clampVelocity.dampen),
};

const ParticlePropertyPath kCollisionPaths[] = {
    TESSALY_CURVE("CollisionModule.m_Dampen.scalar", s.collision.m_Dampen),
    TESSALY_CURVE("CollisionModule.m_Bounce.scalar", s.collision.m_Bounce),
    TESSALY_CURVE("CollisionModule.m_EnergyLossOnCollision.scalar", s.collision.m_EnergyLossOnCollision),
    TESSALY_FLOAT("CollisionModule.minKillSpeed", s.collision.minKillSpeed),
    TESSALY_FLOAT("CollisionModule.maxKillSpeed", s.collision.maxKillSpeed),
    TESSALY_BOOL_AS_FLOAT("CollisionModule.collidesWithDynamic", s.collision.collidesWithDynamic),
    TESSALY_BOOL("CollisionModule.interiorCollisions", s.collision.interiorCollisions),
    TESSALY_FLOAT("CollisionModule.radiusScale", s.collision.radiusScale),
};

const ParticlePropertyPath kColorBySpeedPaths[] = {
    TESSALY_GRADIENT("ColorBySpeedModule.gradient", s.GetColorBySpeedModule().gradient),
    TESSALY_FLOAT("ColorBySpeedModule.range.x", s.GetColorBySpeedModule().range.x),
    TESSALY_FLOAT("ColorBySpeedModule.range.y", s.GetColorBySpeedModule().range.y),
};

const ParticlePropertyPath kColorPaths[] = {
    TESSALY_GRADIENT("ColorModule.gradient", s.GetColorModule().gradient),
};

const ParticlePropertyPath kExternalForcesPaths[] = {
    TESSALY_FLOAT("ExternalForcesModule.multiplier", s.externalForces.multiplier),
};

const ParticlePropertyPath kEmissionPaths[] = {
    TESSALY_CURVE("EmissionModule.rateOverTime.scalar", s.emission.rateOverTime),
    TESSALY_CURVE("EmissionModule.rateOverDistance.scalar", s.emission.rateOverDistance),
    TESSALY_INT("EmissionModule.cnt0", s.emission.burstMinCounts[0]),
    TESSALY_INT("EmissionModule.cnt1", s.emission.burstMinCounts[1]),
    TESSALY_INT("EmissionModule.cnt2", s.emission.burstMinCounts[2]),
    TESSALY_INT("EmissionModule.cnt3", s.emission.burstMinCounts[3]),
    TESSALY_INT("EmissionModule.cntmax0", s.emission.burstMaxCounts[0]),
    TESSALY_INT("EmissionModule.cntmax1", s.emission.burstMaxCounts[1]),
    TESSALY_INT("EmissionModule.cntmax2", s.emission.burstMaxCounts[2]),
    TESSALY_INT("EmissionModule.cntmax3", s.emission.burstMaxCounts[3]),
    TESSALY_FLOAT("EmissionModule.time0", s.emission.burstTimes[0]),
    TESSALY_FLOAT("EmissionModule.time1", s.emission.burstTimes[1]),
    TESSALY_FLOAT("EmissionModule.time2", s.emission.burstTimes[2]),
    TESSALY_FLOAT("EmissionModule.time3", s.emission.burstTimes[3]),
    TESSALY_INT("EmissionModule.m_BurstCount", s.emission.m_BurstCount),
};

const ParticlePropertyPath kForcePaths[] = {
    TESSALY_CURVE("ForceModule.x.scalar", s.force.x),
    TESSALY_CURVE("ForceModule.y.scalar", s.force.y),
    TESSALY_CURVE("ForceModule.z.scalar", s.force.z),
    TESSALY_BOOL("ForceModule.randomizePerFrame", s.force.randomizePerFrame),
};

const ParticlePropertyPath kInheritVelocityPaths[] = {
    TESSALY_CURVE("InheritVelocityModule.m_Curve.scalar", s.inheritVelocity.m_Curve),
};

// The first three are the system's own settings, without a module prefix.
const ParticlePropertyPath kInitialPaths[] = {
    TESSALY_BOOL("looping", s.GetSettings().looping),
    TESSALY_FLOAT("simulationSpeed", s.GetSettings().simulationSpeed),
    TESSALY_CURVE("startDelay", s.GetSettings().startDelay),
    TESSALY_CURVE("InitialModule.startLifetime.scalar", s.GetInitialModule().startLifetime),
    TESSALY_CURVE("InitialModule.startSpeed.scalar", s.GetInitialModule().startSpeed),
    TESSALY_CURVE("InitialModule.startSize.scalar", s.GetInitialModule().startSize),
    TESSALY_CURVE("InitialModule.startSizeY.scalar", s.GetInitialModule().startSizeY),
    TESSALY_CURVE("InitialModule.startSizeZ.scalar", s.GetInitialModule().startSizeZ),
    TESSALY_CURVE("InitialModule.startRotationX.scalar", s.GetInitialModule().startRotationX),
    TESSALY_CURVE("InitialModule.startRotationY.scalar", s.GetInitialModule().startRotationY),
    TESSALY_CURVE("InitialModule.startRotation.scalar", s.GetInitialModule().startRotation),
    TESSALY_GRADIENT("InitialModule.startColor", s.GetInitialModule().startColor),
    TESSALY_FLOAT("InitialModule.randomizeRotationDirection", s.GetInitialModule().randomizeRotationDirection),
    TESSALY_CURVE("InitialModule.gravityModifier.scalar", s.GetInitialModule().gravityModifier),
};

const ParticlePropertyPath kLightsPaths[] = {
    TESSALY_FLOAT("LightsModule.ratio", s.lights.ratio),
    TESSALY_BOOL("LightsModule.randomDistribution", s.lights.randomDistribution),
    TESSALY_BOOL("LightsModule.useParticleColor", s.lights.useParticleColor),
    TESSALY_BOOL("LightsModule.sizeAffectsRange", s.lights.sizeAffectsRange),
    TESSALY_BOOL("LightsModule.alphaAffectsIntensity", s.lights.alphaAffectsIntensity),
    TESSALY_CURVE("LightsModule.rangeCurve.scalar", s.lights.rangeCurve),
    TESSALY_CURVE("LightsModule.intensityCurve.scalar", s.lights.intensityCurve),
};

const ParticlePropertyPath kNoisePaths[] = {
    TESSALY_CURVE("NoiseModule.strength.scalar", s.noise.strength),
    TESSALY_CURVE("NoiseModule.strengthY.scalar", s.noise.strengthY),
    TESSALY_CURVE("NoiseModule.strengthZ.scalar", s.noise.strengthZ),
    TESSALY_FLOAT("NoiseModule.frequency", s.noise.frequency),
    TESSALY_BOOL("NoiseModule.damping", s.noise.damping),
    TESSALY_FLOAT("NoiseModule.octaveMultiplier", s.noise.octaveMultiplier),
    TESSALY_FLOAT("NoiseModule.octaveScale", s.noise.octaveScale),
    TESSALY_CURVE("NoiseModule.scrollSpeed.scalar", s.noise.scrollSpeed),
    TESSALY_CURVE("NoiseModule.remap.scalar", s.noise.remap),
    TESSALY_CURVE("NoiseModule.remapY.scalar", s.noise.remapY),
    TESSALY_CURVE("NoiseModule.remapZ.scalar", s.noise.remapZ),
};

const ParticlePropertyPath kRotationBySpeedPaths[] = {
    TESSALY_CURVE("RotationBySpeedModule.x.scalar", s.GetRotationBySpeedModule().x),
    TESSALY_CURVE("RotationBySpeedModule.y.scalar", s.GetRotationBySpeedModule().y),
    TESSALY_CURVE("RotationBySpeedModule.curve.scalar", s.GetRotationBySpeedModule().curve),
    TESSALY_FLOAT("RotationBySpeedModule.range.x", s.GetRotationBySpeedModule().range.x),
    TESSALY_FLOAT("RotationBySpeedModule.range.y", s.GetRotationBySpeedModule().range.y),
};

const ParticlePropertyPath kRotationPaths[] = {
    TESSALY_CURVE("RotationModule.x.scalar", s.GetRotationModule().x),
    TESSALY_CURVE("RotationModule.y.scalar", s.GetRotationModule().y),
    TESSALY_CURVE("RotationModule.curve.scalar", s.GetRotationModule().curve),
};

const ParticlePropertyPath kShapePaths[] = {
    TESSALY_INT("ShapeModule.m_MeshMaterialIndex", s.shape.m_MeshMaterialIndex),
};

const ParticlePropertyPath kSizeBySpeedPaths[] = {
    TESSALY_CURVE("SizeBySpeedModule.curve.scalar", s.GetSizeBySpeedModule().curve),
    TESSALY_CURVE("SizeBySpeedModule.y.scalar", s.GetSizeBySpeedModule().y),
    TESSALY_CURVE("SizeBySpeedModule.z.scalar", s.GetSizeBySpeedModule().z),
    TESSALY_FLOAT("SizeBySpeedModule.range.x", s.GetSizeBySpeedModule().range.x),
    TESSALY_FLOAT("SizeBySpeedModule.range.y", s.GetSizeBySpeedModule().range.y),
};

const ParticlePropertyPath kSizePaths[] = {
    TESSALY_CURVE("SizeModule.curve.scalar", s.GetSizeModule().curve),
    TESSALY_CURVE("SizeModule.y.scalar", s.GetSizeModule().y),
    TESSALY_CURVE("SizeModule.z.scalar", s.GetSizeModule().z),
};

const ParticlePropertyPath kTrailPaths[] = {
    TESSALY_FLOAT("TrailModule.ratio", s.GetTrailModule().ratio),
    TESSALY_CURVE("TrailModule.lifetime.scalar", s.GetTrailModule().lifetime),
    TESSALY_FLOAT("TrailModule.minVertexDistance", s.GetTrailModule().minVertexDistance),
    TESSALY_BOOL("TrailModule.dieWithParticles", s.GetTrailModule().dieWithParticles),
    TESSALY_BOOL("TrailModule.sizeAffectsWidth", s.GetTrailModule().sizeAffectsWidth),
    TESSALY_BOOL("TrailModule.sizeAffectsLifetime", s.GetTrailModule().sizeAffectsLifetime),
    TESSALY_BOOL("TrailModule.inheritParticleColor", s.GetTrailModule().inheritParticleColor),
    TESSALY_GRADIENT("TrailModule.colorOverLifetime", s.GetTrailModule().colorOverLifetime),
    TESSALY_CURVE("TrailModule.widthOverTrail.scalar", s.GetTrailModule().widthOverTrail),
    TESSALY_GRADIENT("TrailModule.colorOverTrail", s.GetTrailModule().colorOverTrail),
};

const ParticlePropertyPath kTriggerPaths[] = {
    TESSALY_FLOAT("TriggerModule.radiusScale", s.trigger.radiusScale),
};

const ParticlePropertyPath kUVPaths[] = {
    TESSALY_CURVE("UVModule.frameOverTime.scalar", s.GetUVModule().frameOverTime),
    TESSALY_CURVE("UVModule.startFrame.scalar", s.GetUVModule().startFrame),
};

const ParticlePropertyPath kVelocityPaths[] = {
    TESSALY_CURVE("VelocityModule.x.scalar", s.velocity.x),
    TESSALY_CURVE("VelocityModule.y.scalar", s.velocity.y),
    TESSALY_CURVE("VelocityModule.z.scalar", s.velocity.z),
};
} // namespace ParticlePropertyTables

#define TESSALY_VALIDATED_BINDINGS_FROM(Name, paths, validate)                                                         \
    Name::Name()                                                                                                       \
        : TableModulePropertyBindings(                                                                                 \
              ParticlePropertyTables::paths,                                                                           \
              sizeof(ParticlePropertyTables::paths) / sizeof(ParticlePropertyTables::paths[0]), validate)              \
    {                                                                                                                  \
    }
#define TESSALY_BINDINGS_FROM(Name, paths) TESSALY_VALIDATED_BINDINGS_FROM(Name, paths, nullptr)

TESSALY_VALIDATED_BINDINGS_FROM(ClampVelocityModulePropertyBindings, kClampVelocityPaths,
                                [](ParticleSystem& s) { s.clampVelocity.Validate(); })
TESSALY_VALIDATED_BINDINGS_FROM(CollisionModulePropertyBindings, kCollisionPaths,
                                [](ParticleSystem& s) { s.collision.Validate(); })
TESSALY_VALIDATED_BINDINGS_FROM(ColorBySpeedModulePropertyBindings, kColorBySpeedPaths,
                                [](ParticleSystem& s) { s.GetColorBySpeedModule().Validate(); })
TESSALY_BINDINGS_FROM(ColorModulePropertyBindings, kColorPaths)
TESSALY_BINDINGS_FROM(ExternalForcesModulePropertyBindings, kExternalForcesPaths)
TESSALY_VALIDATED_BINDINGS_FROM(EmissionModulePropertyBindings, kEmissionPaths,
                                [](ParticleSystem& s) { s.emission.Validate(); })
TESSALY_BINDINGS_FROM(ForceModulePropertyBindings, kForcePaths)
TESSALY_VALIDATED_BINDINGS_FROM(InheritVelocityModulePropertyBindings, kInheritVelocityPaths,
                                [](ParticleSystem& s) { s.inheritVelocity.Validate(); })
TESSALY_VALIDATED_BINDINGS_FROM(InitialModulePropertyBindings, kInitialPaths,
                                [](ParticleSystem& s) { s.GetInitialModule().Validate(); })
TESSALY_BINDINGS_FROM(LightsModulePropertyBindings, kLightsPaths)
TESSALY_BINDINGS_FROM(NoiseModulePropertyBindings, kNoisePaths)
TESSALY_BINDINGS_FROM(RotationBySpeedModulePropertyBindings, kRotationBySpeedPaths)
TESSALY_BINDINGS_FROM(RotationModulePropertyBindings, kRotationPaths)
TESSALY_BINDINGS_FROM(ShapeModulePropertyBindings, kShapePaths)
TESSALY_BINDINGS_FROM(SizeBySpeedModulePropertyBindings, kSizeBySpeedPaths)
TESSALY_BINDINGS_FROM(SizeModulePropertyBindings, kSizePaths)
TESSALY_BINDINGS_FROM(TrailModulePropertyBindings, kTrailPaths)
TESSALY_BINDINGS_FROM(TriggerModulePropertyBindings, kTriggerPaths)
TESSALY_BINDINGS_FROM(UVModulePropertyBindings, kUVPaths)
TESSALY_BINDINGS_FROM(VelocityModulePropertyBindings, kVelocityPaths)

#undef TESSALY_BINDINGS_FROM
#undef TESSALY_VALIDATED_BINDINGS_FROM
#undef TESSALY_GRADIENT
#undef TESSALY_CHANNEL
#undef TESSALY_CURVE
#undef TESSALY_INT
#undef TESSALY_BOOL_AS_FLOAT
#undef TESSALY_BOOL
#undef TESSALY_FLOAT
#undef TESSALY_AT
