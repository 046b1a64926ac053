#pragma once
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationClipBindings.h"
#include "Runtime/Animation/AnimationClipCurves.h"
#include "Runtime/Animation/Kinetra/ChainedAllocator.h"
#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/CompressedAnimationCurve.h"

class AnimationState;
namespace Tessaly
{
class Component;
}

// An animation's curves, events and, for clips made for the animator, its Kinetra constant, which
// lives in the clip's own chain of blocks. Rotation curves stay uncompressed in memory: a clip marked
// compressed compresses them as it is written and expands them as it is read. Main thread.
class AnimationClip : public Motion
{
    TESSALY_DECLARE_OBJECT_CLASS(AnimationClip)

public:
    static constexpr int32_t kClassID = 74;
    static constexpr int kVersion = 6;
    // Transfer option: the compressed rotation curves are left out of the stored form.
    static constexpr uint32_t kTransferSkipCompressedCurves = 0x2000000;
    static constexpr size_t kConstantBlockSize = 4096;

    AnimationClip(MemLabel label, ObjectCreationMode creationMode);
    ~AnimationClip() override;

    static const char* GetTypeString() { return "AnimationClip"; }
    // The range is computed again from what was loaded, and the clip's states take it.
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // The clip's states let go of it.
    void CleanupBeforeDestroy() override;
    // A new name is told to the dependents, as a change of the clip.
    void SetName(const char* name) override;

    // Defined in AnimationClipTransfer.h.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // A float curve of the animator (class 95), or a constant binding of it, drives a human curve
    // beyond the motion and root ones.
    bool IsHumanMotion() const override;
    float GetLength() const override;
    float GetAverageAngularSpeed() const override;
    kinetra::math::float3 GetAverageSpeed() const override;
    bool IsLooping() const override;
    bool IsLegacy() const override { return m_Legacy; }
    dynamic_array<int32_t> GetAnimationClips() const override;

    // (start, stop) in seconds over every key and event, (0, 1) when there are none; kept until the next
    // load.
    std::pair<float, float> GetRange() const;
    // The stop of the range: how long a legacy state plays the clip.
    float GetRangeStop() const { return GetRange().second; }
    // Null when the clip has no constant or an empty one.
    const kinetra::ClipMuscleConstant* GetMuscleClip() const;
    // Fires at the animator's game object the events passed going from one clip time to the other;
    // times run past the length while the clip loops, every cycle in turn. Reversed steps fire only
    // going back. Firing stops once proceed, when given, answers false.
    void FireAnimatorEvents(Tessaly::Component& animator, bool reversed, float from, float to,
                            bool (*proceed)(const Tessaly::Component&) = nullptr) const;

    // The legacy states that play the clip; each links itself while it holds the clip.
    const std::vector<AnimationState*>& GetStates() const { return m_States; }
    void LinkState(AnimationState& state) { m_States.push_back(&state); }
    void UnlinkState(AnimationState& state);
    void ClearStates() { m_States.clear(); }

    // Each rotation curve by the compressed form; the first curve with keys before time 0 is reported.
    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& compressed) const;
    // Replaces the rotation curves by the expanded ones; a malformed record is reported and left out.
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed);

    bool m_Legacy = false;
    bool m_Compressed = false;
    // Stored with the clip; nothing at run time reads it.
    bool m_UseHighQualityCurve = true;
    std::vector<RotationCurve> m_RotationCurves;
    std::vector<Vector3Curve> m_EulerCurves;
    std::vector<Vector3Curve> m_PositionCurves;
    std::vector<Vector3Curve> m_ScaleCurves;
    std::vector<FloatCurve> m_FloatCurves;
    std::vector<PPtrCurve> m_PPtrCurves;
    float m_SampleRate = 60;
    int32_t m_WrapMode = 0;
    // A new clip stores empty bounds, never whatever the memory held.
    AABB m_Bounds{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    uint32_t m_MuscleClipSize = 0;
    kinetra::ClipMuscleConstant* m_MuscleClip = nullptr;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::vector<AnimationEvent> m_Events;

private:
    template <class TransferFunction> void TransferRotationCurves(TransferFunction& transfer);
    // Older stored clips named the root motion curves "Motion…"; generic clips take the new names.
    void RenameRootMotionCurves();
    // A constant from outside that the kernels could not trust is dropped, with one error.
    void DropBrokenConstant();

    std::pair<float, float> ComputeRange() const;

    kinetra::memory::ChainedAllocator m_ConstantAllocator{kConstantBlockSize};
    static constexpr std::pair<float, float> kNoRange{std::numeric_limits<float>::infinity(),
                                                      -std::numeric_limits<float>::infinity()};
    // kNoRange until computed.
    mutable std::pair<float, float> m_CachedRange{kNoRange};
    std::vector<AnimationState*> m_States;
};
