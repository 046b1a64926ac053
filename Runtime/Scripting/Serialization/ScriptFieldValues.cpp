#include "Runtime/Scripting/Serialization/ScriptFieldValues.h"

#include <algorithm>

namespace scriptfieldvalues
{
void AnimationCurveValue::Assign(const std::vector<StoredKeyframe>& keys, int32_t preInfinity, int32_t postInfinity)
{
    std::vector<Keyframe> sorted(keys.size());
    for (size_t i = 0; i < keys.size(); i++)
        sorted[i] = keys[i].key;
    // The curve keeps its keys in time order; stored data need not be.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    ::AnimationCurve curve;
    if (!sorted.empty())
        curve.Assign(sorted.data(), sorted.data() + sorted.size());
    curve.SetPreInfinity(static_cast<CurveWrapMode>(preInfinity));
    curve.SetPostInfinity(static_cast<CurveWrapMode>(postInfinity));
    value = curve;
}
} // namespace scriptfieldvalues
