#include "managed/game/input/HelmRange.h"

#include <iterator>
#include <limits>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Mathf.h"

namespace Game
{
namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr HelmRange kRanges[] = {
    HelmRange(0.0f, 0.0f, HelmRangeKind::Empty),
    HelmRange(-1.0f, 1.0f, HelmRangeKind::Symmetric),
    HelmRange(0.0f, 1.0f, HelmRangeKind::Positive),
    HelmRange(0.0f, -1.0f, HelmRangeKind::Negative),
    HelmRange(0.0f, -kInfinity, HelmRangeKind::NegativeUnbounded),
    HelmRange(0.0f, kInfinity, HelmRangeKind::PositiveUnbounded),
    HelmRange(-kInfinity, kInfinity, HelmRangeKind::Unbounded),
};
} // namespace

HelmRange HelmRange::ForKind(int32_t kind)
{
    if (kind < 0 || kind >= static_cast<int32_t>(std::size(kRanges)))
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    return kRanges[kind];
}

bool HelmRange::Excludes(float value) const
{
    const float lower = From < To ? From : To;
    const float upper = From < To ? To : From;
    return Kind == HelmRangeKind::Empty || value < lower || value > upper;
}

float HelmRange::Remap(float value, const HelmRange& source, const HelmRange& target)
{
    if (source.Excludes(value))
        return 0.0f;
    const float t = TessalyEngine::Mathf::InverseInterpolate(source.From, source.To, value);
    return TessalyEngine::Mathf::Interpolate(target.From, target.To, t);
}

float HelmRange::RemapByKind(float value, int32_t sourceKind, int32_t targetKind)
{
    return Remap(value, ForKind(sourceKind), ForKind(targetKind));
}
} // namespace Game
