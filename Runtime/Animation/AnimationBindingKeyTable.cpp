#include "Runtime/Animation/AnimationBindingKeyTable.h"

#include "Runtime/Animation/AnimationClip.h"

namespace
{
// Rebinds of large hierarchies should not grow the table while they register.
constexpr size_t kExpectedKeys = 1024;

AnimationBindingKey KeyWithHash(int32_t hash)
{
    AnimationBindingKey key;
    key.hash = hash;
    return key;
}

template <class Curves>
void RegisterTransformCurves(AnimationBindingKeyTable& table, const Curves& curves, std::string_view attribute)
{
    for (const auto& curve : curves)
        table.Register(MakeAnimationBindingKey(BindingText(curve.path), kTransformCurveClassID, attribute));
}
} // namespace

AnimationBindingKeyTable::AnimationBindingKeyTable() : m_Index(kExpectedKeys)
{
    m_Index.set_empty_key(KeyWithHash(kEmptyBindingKeyHash));
    m_Index.set_deleted_key(KeyWithHash(kErasedBindingKeyHash));
}

int32_t AnimationBindingKeyTable::Register(const AnimationBindingKey& key)
{
    const auto [entry, inserted] = m_Index.insert({key, int32_t(m_Keys.size())});
    if (!inserted)
        return m_Keys[entry->second].slot;
    AnimationBindingKey numbered = key;
    numbered.slot = entry->second;
    if (!m_Keys.push_back(numbered))
    {
        m_Index.erase(entry);
        return -1;
    }
    return numbered.slot;
}

void AnimationBindingKeyTable::RegisterClipCurves(const AnimationClip& clip)
{
    RegisterTransformCurves(*this, clip.m_RotationCurves, "m_LocalRotation");
    RegisterTransformCurves(*this, clip.m_EulerCurves, "m_LocalEuler");
    RegisterTransformCurves(*this, clip.m_PositionCurves, "m_LocalPosition");
    RegisterTransformCurves(*this, clip.m_ScaleCurves, "m_LocalScale");
    for (const FloatCurve& curve : clip.m_FloatCurves)
        Register(MakeAnimationBindingKey(BindingText(curve.path), curve.classID, BindingText(curve.attribute),
                                         curve.script.m_InstanceID));
}

int32_t AnimationBindingKeyTable::FindSlot(const AnimationBindingKey& key) const
{
    const auto entry = m_Index.find(key);
    return entry == m_Index.end() ? -1 : m_Keys[entry->second].slot;
}

void AnimationBindingKeyTable::DropUnboundSlots(const dynamic_array<bool>& bound)
{
    int32_t next = 0;
    for (AnimationBindingKey& key : m_Keys)
        key.slot = key.slot >= 0 && size_t(key.slot) < bound.size() && bound[key.slot] ? next++ : -1;
}
