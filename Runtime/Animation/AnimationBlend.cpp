#include "Runtime/Animation/AnimationBlend.h"

#include "Runtime/Animation/AnimationActiveCache.h"
#include "Runtime/Animation/AnimationPropertyBindingCache.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/AnimationStateWeights.h"
#include "Runtime/Animation/MaterialPropertyAttribute.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Transform/RendererMaterialWriter.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kBoolThreshold = 0.001f;

// The member of a state's slot curves that a slot of this kind samples.
bool Drives(const AnimationStateCurve& curve, int32_t kind)
{
    switch (kind)
    {
    case kBoundCurveLocalRotation:
        return curve.rotation != nullptr;
    case kBoundCurveLocalPosition:
    case kBoundCurveLocalScale:
    case kBoundCurveLocalEuler:
        return curve.vector != nullptr;
    default:
        return curve.scalar != nullptr;
    }
}

// Kept by each thread and refilled for every slot: animations blend every frame.
struct Contributions
{
    dynamic_array<const AnimationState*> states{kMemAnimation};
    dynamic_array<int32_t> layers{kMemAnimation};
    dynamic_array<float> weights{kMemAnimation};

    // The given states that drive the slot, by their shares. False when memory ran out.
    bool Collect(const AnimationState* const* candidates, size_t count, size_t slot, int32_t kind)
    {
        states.clear();
        layers.clear();
        weights.clear();
        for (size_t i = 0; i < count; ++i)
        {
            const AnimationState& state = *candidates[i];
            const AnimationStateCurve* curve = state.GetCurve(slot);
            if (curve == nullptr || !Drives(*curve, kind))
                continue;
            if (!states.push_back(&state) || !layers.push_back(state.GetLayer()) ||
                !weights.push_back(state.GetWeight()))
                return false;
        }
        ComputeLayerWeights(layers.data(), weights.data(), weights.size());
        return true;
    }

    // The cached states whose bits the mask holds.
    bool CollectMasked(const AnimationActiveCache& cache, uint32_t mask)
    {
        states.clear();
        layers.clear();
        weights.clear();
        for (size_t k = 0; k < cache.GetStateCount(); ++k)
        {
            if ((mask & (1u << k)) == 0)
                continue;
            const AnimationState& state = cache.GetState(k);
            if (!states.push_back(&state) || !layers.push_back(state.GetLayer()) ||
                !weights.push_back(state.GetWeight()))
                return false;
        }
        ComputeLayerWeights(layers.data(), weights.data(), weights.size());
        return true;
    }
};

float BlendScalars(const Contributions& from, size_t slot)
{
    float sum = 0;
    for (size_t i = 0; i < from.states.size(); ++i)
        sum +=
            from.states[i]->GetCurve(slot)->scalar->EvaluateCurve(from.states[i]->GetWrappedTime()) * from.weights[i];
    return sum;
}

// A value this far from 0 counts as true.
bool IsTrue(float value)
{
    return value < -kBoolThreshold || value > kBoolThreshold;
}

Vector3f BlendVectors(const Contributions& from, size_t slot)
{
    Vector3f sum(0, 0, 0);
    for (size_t i = 0; i < from.states.size(); ++i)
        sum = sum +
              from.states[i]->GetCurve(slot)->vector->EvaluateCurve(from.states[i]->GetWrappedTime()) * from.weights[i];
    return sum;
}

Quaternionf BlendRotations(const Contributions& from, size_t slot, bool euler)
{
    QuaternionBlend blend;
    for (size_t i = 0; i < from.states.size(); ++i)
    {
        const AnimationStateCurve& curve = *from.states[i]->GetCurve(slot);
        const float time = from.states[i]->GetWrappedTime();
        const Quaternionf rotation =
            euler ? EulerToQuaternion(curve.vector->EvaluateCurve(time) * kDegreesToRadians, kOrderZXY)
                  : curve.rotation->EvaluateCurve(time);
        blend.Add(rotation, from.weights[i]);
    }
    return blend.Result();
}
// Objects whose fields the pass wrote hear of it once, when the writes move on to another object
// and at the end of the pass.
constexpr AwakeMode kFieldsAnimated = AwakeMode(16);
struct FieldWrites
{
    Object* pending = nullptr;
    void Wrote(Object* object)
    {
        if (pending != nullptr && pending != object)
            pending->AwakeAfterLoad(kFieldsAnimated);
        pending = object;
    }
    ~FieldWrites()
    {
        if (pending != nullptr)
            pending->AwakeAfterLoad(kFieldsAnimated);
    }
};

// Nothing for a material index beyond the renderer's materials.
void WriteMaterialProperty(const AnimationBoundCurve& target, float value)
{
    RendererMaterialWriter* writer = GetRendererMaterialWriter();
    Tessaly::Component& renderer = *static_cast<Tessaly::Component*>(target.target);
    if (writer == nullptr || target.materialIndex >= writer->GetMaterialCount(renderer))
        return;
    const int32_t id = UnpackMaterialPropertyID(target.kind);
    const int32_t component = UnpackMaterialComponent(target.kind);
    switch (UnpackBoundCurveKind(target.kind))
    {
    case kBoundCurveMaterialFloat:
        writer->SetFloat(renderer, target.materialIndex, id, value);
        break;
    case kBoundCurveMaterialVectorComponent:
        writer->SetVectorComponent(renderer, target.materialIndex, id, component, value);
        break;
    case kBoundCurveMaterialScaleOffset:
        writer->SetScaleOffsetComponent(renderer, target.materialIndex, id, component, value);
        break;
    default:
        break;
    }
}

void WriteSlot(const AnimationBoundCurve& target, const Contributions& from, size_t slot, FieldWrites& writes)
{
    if (from.states.empty())
        return;
    if (target.kind == kBoundCurveCustomBinding)
    {
        WriteFloatBinding(target.custom, BlendScalars(from, slot));
        return;
    }
    if (UnpackBoundCurveKind(target.kind) >= kBoundCurveMaterialFloat)
    {
        WriteMaterialProperty(target, BlendScalars(from, slot));
        return;
    }
    switch (target.kind)
    {
    case kBoundCurveLocalPosition:
        static_cast<Transform*>(target.target)->SetLocalPositionNoNotify(BlendVectors(from, slot));
        break;
    case kBoundCurveLocalScale:
        static_cast<Transform*>(target.target)->SetLocalScaleNoNotify(BlendVectors(from, slot));
        break;
    case kBoundCurveLocalRotation:
    case kBoundCurveLocalEuler:
        static_cast<Transform*>(target.target)
            ->SetLocalRotationNoNotify(BlendRotations(from, slot, target.kind == kBoundCurveLocalEuler));
        break;
    case kBoundCurveGameObjectActive:
        static_cast<GameObject*>(target.target)->SetActive(IsTrue(BlendScalars(from, slot)));
        break;
    case kBoundCurveFloatField:
    case kBoundCurveBoolField:
    {
        const BoundProperty property{target.value,
                                     target.kind == kBoundCurveBoolField ? kBoundPropertyBool : kBoundPropertyFloat,
                                     target.target};
        WriteFloatBinding(property, BlendScalars(from, slot));
        writes.Wrote(target.target);
        break;
    }
    default:
        break;
    }
}
} // namespace

void BlendAnimationStates(AnimationState* const* states, size_t count, const dynamic_array<AnimationBoundCurve>& bound)
{
    // Each slot's playing states, in the states' order, gathered once from the slots each state drives,
    // so that a slot looks only at the states that have a curve for it.
    dynamic_array<uint32_t> starts(kMemTempAlloc);
    if (!starts.resize_fill(bound.size() + 1, 0u))
        return;
    for (size_t i = 0; i < count; ++i)
        if (states[i]->TakesPart())
            for (uint32_t slot : states[i]->GetDrivenSlots())
                if (slot < bound.size())
                    ++starts[slot + 1];
    for (size_t slot = 0; slot < bound.size(); ++slot)
        starts[slot + 1] += starts[slot];
    dynamic_array<const AnimationState*> bySlot(kMemTempAlloc);
    dynamic_array<uint32_t> filled(kMemTempAlloc);
    if (!bySlot.resize_fill(starts[bound.size()], nullptr) || !filled.assign(starts.begin(), starts.end() - 1))
        return;
    for (size_t i = 0; i < count; ++i)
        if (states[i]->TakesPart())
            for (uint32_t slot : states[i]->GetDrivenSlots())
                if (slot < bound.size())
                    bySlot[filled[slot]++] = states[i];

    ThreadScratchLease<Contributions> contributions;
    Contributions& from = *contributions;
    FieldWrites writes;
    for (size_t slot = 0; slot < bound.size(); ++slot)
    {
        const size_t first = starts[slot];
        if (bound[slot].kind != kBoundCurveUnbound &&
            from.Collect(bySlot.data() + first, starts[slot + 1] - first, slot, bound[slot].kind))
            WriteSlot(bound[slot], from, slot, writes);
    }
}

void BlendCachedAnimationStates(const AnimationActiveCache& cache, const dynamic_array<AnimationBoundCurve>& bound)
{
    ThreadScratchLease<Contributions> contributions;
    Contributions& from = *contributions;
    FieldWrites writes;
    uint32_t weighedMask = 0;
    bool weighed = false;
    for (size_t slot = 0; slot < bound.size(); ++slot)
    {
        const uint32_t mask = cache.GetSlotMask(slot);
        if (!weighed || mask != weighedMask)
        {
            if (!from.CollectMasked(cache, mask))
                return;
            weighedMask = mask;
            weighed = true;
        }
        if (bound[slot].kind != kBoundCurveUnbound)
            WriteSlot(bound[slot], from, slot, writes);
    }
}
