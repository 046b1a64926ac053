#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"

class ParticleSystem;
class IParticleSystemModulePropertyBindings;

// The type registry's ids of the two value types animated particle properties have.
inline constexpr uint32_t kParticlePropertyBoolType = 100001;
inline constexpr uint32_t kParticlePropertyFloatType = 100002;

// One animatable property: the CRC-32 of its path, the module's bindings that own it and its index there.
struct ParticlePropertyBindingEntry
{
    uint32_t pathHash;
    IParticleSystemModulePropertyBindings* bindings;
    uint32_t typeId;
    uint32_t propertyIndex;
};

// How one module's animatable settings are read and written as floats, by index.
class IParticleSystemModulePropertyBindings
{
public:
    virtual ~IParticleSystemModulePropertyBindings() = default;

    // Appends the module's properties in index order, unsorted.
    virtual void RegisterProperties(dynamic_array<ParticlePropertyBindingEntry>& table) = 0;
    // Takes no lock: a read during an update job sees the stored value.
    virtual float ReadProperty(ParticleSystem& system, uint32_t index) = 0;
    // Waits for the particle jobs first; an unknown index does nothing at all.
    virtual void WriteProperty(ParticleSystem& system, uint32_t index, float value) = 0;
};

// What a property's float stands for in the module.
enum ParticlePropertyStorage : uint8_t
{
    kParticlePropertyFloat,
    kParticlePropertyBool,
    kParticlePropertyInt,
    kParticlePropertyCurveScalar,
    // One of the eight channel bytes of a gradient's two colours.
    kParticlePropertyGradientChannel,
};

// One row of a module's property table: the path, its value type and where the value lives in a system.
struct ParticlePropertyPath
{
    const char* path;
    uint32_t typeId;
    ParticlePropertyStorage storage;
    // The float, bool, int32, MinMaxCurve or MinMaxGradient the property reads and writes.
    void* (*locate)(ParticleSystem& system);
    // The gradient channel: 0-3 the first colour's r, g, b, a, 4-7 the second's.
    uint8_t channel;
};

// Bindings that read and write through a module's table of paths; each module's bindings is one table.
class TableModulePropertyBindings : public IParticleSystemModulePropertyBindings
{
public:
    // The module's load-time clamps run after every write, so that a bound value cannot take the module where
    // a loaded one never goes; null for a module without clamps.
    using Validator = void (*)(ParticleSystem& system);

    TableModulePropertyBindings(const ParticlePropertyPath* paths, size_t count, Validator validate = nullptr)
        : m_Paths(paths), m_Count(count), m_Validate(validate)
    {
    }

    void RegisterProperties(dynamic_array<ParticlePropertyBindingEntry>& table) override;
    float ReadProperty(ParticleSystem& system, uint32_t index) override;
    void WriteProperty(ParticleSystem& system, uint32_t index, float value) override;

    size_t GetPropertyCount() const { return m_Count; }
    const ParticlePropertyPath& GetPath(uint32_t index) const { return m_Paths[index]; }

private:
    const ParticlePropertyPath* m_Paths;
    size_t m_Count;
    Validator m_Validate;
};

#define TESSALY_PARTICLE_BINDINGS_CLASS(Name)                                                                          \
    class Name final : public TableModulePropertyBindings                                                              \
    {                                                                                                                  \
    public:                                                                                                            \
        Name();                                                                                                        \
    };

TESSALY_PARTICLE_BINDINGS_CLASS(ClampVelocityModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(CollisionModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(ColorBySpeedModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(ColorModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(ExternalForcesModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(EmissionModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(ForceModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(InheritVelocityModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(InitialModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(LightsModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(NoiseModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(RotationBySpeedModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(RotationModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(ShapeModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(SizeBySpeedModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(SizeModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(TrailModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(TriggerModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(UVModulePropertyBindings)
TESSALY_PARTICLE_BINDINGS_CLASS(VelocityModulePropertyBindings)

#undef TESSALY_PARTICLE_BINDINGS_CLASS

// The CRC-32 of a path's bytes, the hash every binding looks properties up by.
uint32_t ParticlePropertyPathHash(const char* path);
