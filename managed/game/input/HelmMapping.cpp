#include "managed/game/input/HelmMapping.h"

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmControlType.h"

GAME_CLASS(HelmMapping, pravix::Object) {}

namespace Game
{
HelmMapping::HelmMapping()
    : m_FromRange(HelmRange::ForKind(static_cast<int32_t>(HelmRangeKind::Symmetric))),
      m_ToRange(HelmRange::ForKind(static_cast<int32_t>(HelmRangeKind::Symmetric)))
{
}

float HelmMapping::MapValue(float value) const
{
    value *= m_Scale;
    float result;
    if (m_Raw)
        result = m_FromRange.Excludes(value) ? 0.0f : value;
    else
        result = HelmRange::Remap(TessalyEngine::Mathf::ClampRange(value, -1.0f, 1.0f), m_FromRange, m_ToRange);
    return m_Invert ? -result : result;
}

pravix::String* HelmMapping::GetHandle() const
{
    return pravix::String::IsNullOrEmpty(m_Handle) ? HelmControlTypeName(m_TargetCode) : m_Handle.Get();
}
} // namespace Game
