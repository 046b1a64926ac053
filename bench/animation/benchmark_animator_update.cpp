// The two animator phases (evaluation, then write-back) of 200 animators, each playing one state whose
// clip moves a child transform along a streamed cubic, together and each alone, on 1, 2, 4 and 8 workers;
// against a plain loop evaluating the same cubics into the same transforms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"
#include "Runtime/Animation/Playables/tests/TestAnimatorController.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Transform/Transform.h"

namespace animatorupdatebench
{
constexpr int kAnimatorCount = 200;
constexpr float kCubic[4] = {-2, 1, 3, 0};

// One second of x along the cubic, y and z at 0, on the child "Arm".
struct ArmClip
{
    AnimationClip* clip;
    kinetra::Clip curves;
    kinetra::ClipMuscleConstant constant;
    std::vector<uint32_t> words;

    ArmClip()
        : clip(static_cast<AnimationClip*>(
              Object::Produce(AnimationClip::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault)))
    {
        GenericBinding binding;
        binding.path = ~UpdateCRC32(0xFFFFFFFFu, "Arm", 3);
        binding.attribute = kBindTransformPosition;
        binding.classID = 4;
        clip->m_ClipBindingConstant.genericBindings.push_back(binding);
        auto push = [this](float v)
        {
            uint32_t word;
            std::memcpy(&word, &v, 4);
            words.push_back(word);
        };
        push(0);
        words.push_back(3);
        for (uint32_t curve = 0; curve < 3; ++curve)
        {
            words.push_back(curve);
            for (float v : kCubic)
                push(curve == 0 ? v : 0.0f);
        }
        push(1000);
        words.push_back(0);
        curves.m_StreamedClip.curveCount = 3;
        curves.m_StreamedClip.data.Assign(words.data(), static_cast<uint32_t>(words.size()));
        constant.m_Clip.Set(&curves);
        constant.m_StopTime = 1;
        constant.m_LoopTime = true;
        clip->m_MuscleClip = &constant;
        clip->m_MuscleClipSize = sizeof(constant);
    }
};

Transform* NewTransform(const char* name)
{
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->ResetToDefaults();
    gameObject->SetName(name);
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->Activate();
    auto* transform = static_cast<Transform*>(
        Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    transform->ResetToDefaults();
    gameObject->AttachComponent(*transform);
    return transform;
}

// Never freed: the process ends.
struct Scene
{
    Scene()
    {
        InitCleanupRegistry::Global().ExecuteInitializations();
        StartLinkedModules();
        StartRegisteredClasses();
        clip = std::make_unique<ArmClip>();
        using namespace kinetratests;
        ControllerDescription d;
        d.layers = {Layer(0, 0, 0.0f)};
        StateMachineDescription machine;
        machine.states = {State("Swing")};
        d.stateMachines = {machine};
        controller = std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>{clip->clip});
        Object::RegisterNewInstance(controller.get());
        for (int i = 0; i < kAnimatorCount; ++i)
        {
            Transform* owner = NewTransform("Owner");
            Transform* arm = NewTransform("Arm");
            arm->SetParent(owner, 0);
            auto* animator = static_cast<Animator*>(
                Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault));
            owner->GetGameObject().AttachComponent(*animator);
            animator->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            animator->SetRuntimeAnimatorController(controller.get());
            arms.push_back(arm);
        }
    }

    std::unique_ptr<ArmClip> clip;
    std::unique_ptr<animatortests::TestController> controller;
    std::vector<Transform*> arms;
};

Scene& GetScene()
{
    static Scene* s_Scene = new Scene;
    return *s_Scene;
}

void BM_AnimatorPhases(benchmark::State& state)
{
    Scene& scene = GetScene();
    CreateWorkerJobQueue("Animator Bench Jobs", "Animator Worker", int(state.range(0)));
    DirectorManager& director = *GetDirectorManager();
    for (auto _ : state)
    {
        director.PrepareStep(0.0167, 0.0167, 1.0f);
        director.StageStep(kDirectorBeforeAnimationStage);
        director.StageStep(kDirectorAfterAnimationStage);
        benchmark::ClobberMemory();
    }
    StopJobSystem();
    benchmark::DoNotOptimize(scene.arms.front()->GetLocalPosition());
    state.SetItemsProcessed(int64_t(state.iterations()) * kAnimatorCount);
}
BENCHMARK(BM_AnimatorPhases)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime();

// One phase alone, timed around its stage: 1 the evaluation, 2 the write-back; the other runs untimed so
// that every frame stays whole.
void BM_AnimatorPhase(benchmark::State& state)
{
    Scene& scene = GetScene();
    const bool evaluation = state.range(0) == 1;
    CreateWorkerJobQueue("Animator Bench Jobs", "Animator Worker", int(state.range(1)));
    DirectorManager& director = *GetDirectorManager();
    for (auto _ : state)
    {
        director.PrepareStep(0.0167, 0.0167, 1.0f);
        const auto start = std::chrono::steady_clock::now();
        director.StageStep(kDirectorBeforeAnimationStage);
        const auto between = std::chrono::steady_clock::now();
        director.StageStep(kDirectorAfterAnimationStage);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(evaluation ? between - start : end - between).count());
        benchmark::ClobberMemory();
    }
    StopJobSystem();
    benchmark::DoNotOptimize(scene.arms.front()->GetLocalPosition());
    state.SetItemsProcessed(int64_t(state.iterations()) * kAnimatorCount);
}
BENCHMARK(BM_AnimatorPhase)->ArgsProduct({{1, 2}, {1, 2, 4, 8}})->UseManualTime();

void BM_PlainCubicLoop(benchmark::State& state)
{
    Scene& scene = GetScene();
    float time = 0;
    for (auto _ : state)
    {
        time += 0.0167f;
        const float u = time - static_cast<float>(static_cast<int>(time));
        const float x = kCubic[3] + u * (kCubic[2] + u * (kCubic[1] + u * kCubic[0]));
        for (Transform* arm : scene.arms)
            arm->SetLocalPositionNoNotify(Vector3f(x, 0, 0));
        for (Transform* arm : scene.arms)
            arm->GetParent()->SendPendingChanges();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kAnimatorCount);
}
BENCHMARK(BM_PlainCubicLoop)->UseRealTime();
} // namespace animatorupdatebench
