// tessaly-animation-clip-seeds: writes the seeds of the animation clip fuzz target.
//
//     tessaly-animation-clip-seeds FOLDER
//
// Each seed is a clip's stored bytes as the clip's own writer makes them: a new clip with its default
// constant, a compressed clip with rotation, float and object-reference curves, bindings and events,
// and a clip whose constant holds streamed, dense and constant curves with their bindings.
// fuzz/corpus/animation_clip is this program's output, and the content tests check that it still is.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "tools/SeedFolder.h"

namespace animationclipseeds
{
using Bytes = SeedBytes;
using QuaternionKey = KeyframeTpl<Quaternionf>;

AnimationClip* NewClip(const char* name)
{
    AnimationClip* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::GetStaticTypeRecord(), 0, kMemAnimation, kCreateObjectDefault));
    clip->SetName(name);
    return clip;
}

Bytes Written(AnimationClip* clip)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter cache(bytes);
    WriteTransfer writer;
    writer.InitWrite(cache);
    clip->TransferWrite(writer);
    writer.CompleteWriting();
    Object::DestroyAndFree(clip);
    return Bytes(bytes.begin(), bytes.end());
}

AnimationClip* CompressedClip()
{
    AnimationClip* clip = NewClip("Wave");
    clip->m_Compressed = true;
    RotationCurve rotation;
    const QuaternionKey keys[] = {
        QuaternionKey(0, Quaternionf::Identity(), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)),
        QuaternionKey(0.5f, Quaternionf(0, 0.6f, 0, 0.8f), Quaternionf(0, 1, 0, 0), Quaternionf(0, 2, 0, 0)),
        QuaternionKey(1, Quaternionf(0, 0, 0.6f, 0.8f), Quaternionf(0, 0, 1, 0), Quaternionf(0, 0, 1, 0))};
    rotation.curve.Assign(std::begin(keys), std::end(keys));
    rotation.path = "Body/Arm";
    clip->m_RotationCurves.push_back(rotation);
    FloatCurve speed;
    speed.attribute = "MotionT.x";
    speed.classID = 95;
    const Keyframe speedKeys[] = {Keyframe(0, 1, 0, 0), Keyframe(1, 2, 0, 0)};
    speed.curve.Assign(std::begin(speedKeys), std::end(speedKeys));
    clip->m_FloatCurves.push_back(speed);
    PPtrCurve sprites;
    sprites.attribute = "m_Sprite";
    sprites.classID = 212;
    sprites.curve.push_back(PPtrKeyframe{0.25f, PPtr<Object>(0)});
    clip->m_PPtrCurves.push_back(sprites);
    clip->m_ClipBindingConstant.genericBindings.push_back(GenericBinding{7, 8, PPtr<Object>(0), 95, 0, 0});
    clip->m_ClipBindingConstant.pptrCurveMapping.push_back(PPtr<Object>(0));
    AnimationEvent event;
    event.time = 0.25f;
    event.functionName = "OnStep";
    event.data = "left";
    clip->m_Events.push_back(event);
    return clip;
}

// Two streamed curves keyed at 0 and 0.5 with the closing frame, one dense curve over two frames and
// one constant curve, each bound to a value.
AnimationClip* SampledClip()
{
    AnimationClip* clip = NewClip("Run");
    // Writing a clip without a constant gives it the default one, which the curves then fill.
    dynamic_array<uint8_t> scratch(kMemTempAlloc);
    MemoryCacheWriter cache(scratch);
    WriteTransfer builder;
    builder.InitWrite(cache);
    clip->TransferWrite(builder);
    builder.CompleteWriting();
    kinetra::ClipMuscleConstant& constant = *clip->m_MuscleClip;
    kinetra::Clip& curves = *constant.m_Clip;
    static uint32_t s_Stream[] = {0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    const float half = 0.5f;
    const float infinity = std::numeric_limits<float>::infinity();
    std::memcpy(&s_Stream[12], &half, 4);
    std::memcpy(&s_Stream[19], &infinity, 4);
    curves.m_StreamedClip.data.Assign(s_Stream, 21);
    curves.m_StreamedClip.curveCount = 2;
    static float s_Samples[] = {1, 2};
    curves.m_DenseClip.m_FrameCount = 2;
    curves.m_DenseClip.m_CurveCount = 1;
    curves.m_DenseClip.m_SampleRate = 30;
    curves.m_DenseClip.m_SampleArray.Assign(s_Samples, 2);
    static float s_Constants[] = {7};
    curves.m_ConstantClip.data.Assign(s_Constants, 1);
    static kinetra::ValueConstant s_Values[] = {{11, 0, 0}, {12, 0, 1}, {13, 0, 2}, {14, 0, 3}};
    curves.m_Binding->m_ValueArray.Assign(s_Values, 4);
    constant.m_IndexArray[7] = 0;
    constant.m_LoopTime = true;
    return clip;
}

std::vector<Seed> Seeds()
{
    return {{"new-clip", Written(NewClip(""))},
            {"compressed-clip", Written(CompressedClip())},
            {"sampled-clip", Written(SampledClip())}};
}
} // namespace animationclipseeds

int main(int argc, char** argv)
{
    using namespace animationclipseeds;
    if (argc != 2)
    {
        std::fputs("usage: tessaly-animation-clip-seeds FOLDER\n", stderr);
        return 2;
    }
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartLinkedModules();
    StartRegisteredClasses();
    const std::string folder = argv[1];
    const std::vector<Seed> seeds = Seeds();
    return WriteSeedFolder(folder, seeds);
}
