#include "Runtime/ParticleSystem/Bindings/ParticleModulePropertyBindings.h"

#include <cmath>
#include <cstring>

#include "Runtime/Files/CRC32.h"
#include "Runtime/ParticleSystem/Modules/ColorModule.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurve.h"
#include "Runtime/ParticleSystem/Values/MinMaxGradient.h"

uint32_t ParticlePropertyPathHash(const char* path)
{
    return ~UpdateCRC32(0xFFFFFFFFu, path, std::strlen(path));
}

void TableModulePropertyBindings::RegisterProperties(dynamic_array<ParticlePropertyBindingEntry>& table)
{
    for (uint32_t i = 0; i < m_Count; ++i)
        table.push_back({ParticlePropertyPathHash(m_Paths[i].path), this, m_Paths[i].typeId, i});
}

float TableModulePropertyBindings::ReadProperty(ParticleSystem& system, uint32_t index)
{
    if (index >= m_Count)
        return 0;
    const ParticlePropertyPath& path = m_Paths[index];
    void* value = path.locate(system);
    switch (path.storage)
    {
    case kParticlePropertyFloat:
        return *static_cast<float*>(value);
    case kParticlePropertyBool:
        return *static_cast<bool*>(value) ? 1.0f : 0.0f;
    case kParticlePropertyInt:
        return static_cast<float>(*static_cast<int32_t*>(value));
    case kParticlePropertyCurveScalar:
        return static_cast<MinMaxCurve*>(value)->scalar;
    case kParticlePropertyGradientChannel:
        return ReadGradientChannel(*static_cast<MinMaxGradient*>(value), path.channel);
    }
    return 0;
}

void TableModulePropertyBindings::WriteProperty(ParticleSystem& system, uint32_t index, float value)
{
    if (index >= m_Count)
        return;
    // Update jobs read the settings; none may run while one changes.
    GetParticleSystemManager().SyncJobs(true);
    const ParticlePropertyPath& path = m_Paths[index];
    void* target = path.locate(system);
    switch (path.storage)
    {
    case kParticlePropertyFloat:
        *static_cast<float*>(target) = value;
        break;
    case kParticlePropertyBool:
        // NaN is not 0, so it counts as true.
        *static_cast<bool*>(target) = !(value == 0.0f);
        break;
    case kParticlePropertyInt:
    {
        // Truncated toward zero and held to the int32 range, where the conversion is defined; NaN stores 0.
        const double held = std::fmax(std::fmin(std::trunc(double(value)), 2147483647.0), -2147483648.0);
        *static_cast<int32_t*>(target) = value == value ? static_cast<int32_t>(held) : 0;
        break;
    }
    case kParticlePropertyCurveScalar:
    {
        MinMaxCurve& curve = *static_cast<MinMaxCurve*>(target);
        curve.scalar = value;
        curve.BuildOptimized();
        break;
    }
    case kParticlePropertyGradientChannel:
        WriteGradientChannel(*static_cast<MinMaxGradient*>(target), path.channel, value);
        break;
    }
    if (m_Validate != nullptr)
        m_Validate(system);
}
