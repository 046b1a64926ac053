// 500 playing legacy states, each moving its own transform along a three-key position curve, blended
// into their bound slots, against a plain scalar Hermite loop over the same keys writing the same
// positions.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/Animation/AnimationBindingKeyTable.h"
#include "Runtime/Animation/AnimationBlend.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Transform/Transform.h"

namespace legacysamplingbench
{
constexpr size_t kStateCount = 500;
constexpr float kTime = 0.7f;

using Key = KeyframeTpl<Vector3f>;

Key MakeKey(float time, size_t i)
{
    const float phase = 0.01f * float(i);
    return Key(time, Vector3f(std::sin(phase + time), time, phase), Vector3f(1, 0.5f, -1), Vector3f(0.25f, 2, 1));
}

// Never freed: the process ends.
struct Scene
{
    Scene()
    {
        InitCleanupRegistry::Global().ExecuteInitializations();
        StartLinkedModules();
        StartRegisteredClasses();
        Transform* root = Produce<Transform>();
        AnimationBindingKeyTable table;
        for (size_t i = 0; i < kStateCount; ++i)
        {
            Transform* bone = Produce<Transform>();
            bone->SetParentInternal(root);
            root->GetChildrenInternal().push_back(bone);
            AnimationClip* clip = Produce<AnimationClip>();
            const Key keys[] = {MakeKey(0, i), MakeKey(0.5f, i), MakeKey(1, i)};
            clip->m_PositionCurves.resize(1);
            clip->m_PositionCurves[0].curve.Assign(std::begin(keys), std::end(keys));
            clip->m_PositionCurves[0].path = ("Bone" + std::to_string(i)).c_str();
            clip->AwakeAfterLoad(kDidLoadFromCode);
            table.RegisterClipCurves(*clip);
            bound.push_back(AnimationBoundCurve{kBoundCurveLocalPosition, bone, bone->GetInstanceID()});
            bones.push_back(bone);
            reference.push_back({keys[0], keys[1], keys[2]});
            states.push_back(std::make_unique<AnimationState>());
            states.back()->Init("Move", clip, AnimationState::kWrapLoop, false, 0);
            states.back()->SetWeight(1);
            states.back()->SetEnabled(true, 0);
            states.back()->SetTime(kTime);
            statePointers.push_back(states.back().get());
        }
        root->BuildTreeForHierarchy();
        for (auto& state : states)
            state->AssignCurves(table);
    }

    template <class T> static T* Produce()
    {
        return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    }

    std::vector<std::unique_ptr<AnimationState>> states;
    std::vector<AnimationState*> statePointers;
    dynamic_array<AnimationBoundCurve> bound{kMemAnimation};
    std::vector<Transform*> bones;
    std::vector<std::array<Key, 3>> reference;
};

Scene& GetScene()
{
    static Scene* s_Scene = new Scene;
    return *s_Scene;
}

void BM_BlendLegacyStates(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        BlendAnimationStates(scene.statePointers.data(), scene.statePointers.size(), scene.bound);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kStateCount));
}
BENCHMARK(BM_BlendLegacyStates);

float Hermite(float p0, float m0, float m1, float p1, float dt, float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * dt * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * dt * m1;
}

void BM_PlainHermiteLoop(benchmark::State& state)
{
    Scene& scene = GetScene();
    BlendAnimationStates(scene.statePointers.data(), scene.statePointers.size(), scene.bound);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kStateCount; ++i)
        {
            const std::array<Key, 3>& keys = scene.reference[i];
            const Key& left = kTime < keys[1].time ? keys[0] : keys[1];
            const Key& right = kTime < keys[1].time ? keys[1] : keys[2];
            const float dt = right.time - left.time;
            const float s = (kTime - left.time) / dt;
            const Vector3f value(Hermite(left.value.x, left.outSlope.x, right.inSlope.x, right.value.x, dt, s),
                                 Hermite(left.value.y, left.outSlope.y, right.inSlope.y, right.value.y, dt, s),
                                 Hermite(left.value.z, left.outSlope.z, right.inSlope.z, right.value.z, dt, s));
            scene.bones[i]->SetLocalPositionNoNotify(value);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kStateCount));
}
BENCHMARK(BM_PlainHermiteLoop);
} // namespace legacysamplingbench
