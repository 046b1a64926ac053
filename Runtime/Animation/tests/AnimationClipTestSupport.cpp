#include "Runtime/Animation/tests/AnimationClipTestSupport.h"

#include <gtest/gtest.h>

#include "Runtime/Animation/Director/tests/TestDirectorPlayer.h"
#include "Runtime/Animation/tests/AnimatedDial.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace animationcliptests
{
namespace
{
class AnimationEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        StartLinkedModules();
        RegisterTransformTestClasses();
        AnimatedDial::RegisterObjectClass();
        TestDirectorPlayer::RegisterObjectClass();
        StartRegisteredClasses();
        // As a component module does at its start-up, after the animation module's.
        if (IAnimation* animation = GetAnimationInterface())
            animation->RegisterAnimationBinding(AnimatedDial::GetStaticTypeRecord()->classID,
                                                static_cast<AnimationBindingKind>(AnimatedDialBinding::kCustomType),
                                                &GetAnimatedDialBinding());
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new AnimationEnvironment);

dynamic_array<uint8_t> Stored(const std::vector<uint8_t>& bytes)
{
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    stored.assign(bytes.data(), bytes.data() + bytes.size());
    return stored;
}

template <class Backend> void ReadWith(Object& clip, const std::vector<uint8_t>& bytes, uint32_t flags)
{
    dynamic_array<uint8_t> stored = Stored(bytes);
    MemoryCacheReader cache(stored);
    Backend reader(flags);
    reader.GetCachedReader().InitRead(cache, 0, stored.size());
    if constexpr (std::is_same_v<Backend, ReadTransfer>)
        clip.TransferRead(reader);
    else
        clip.TransferReadSwapped(reader);
    EXPECT_EQ(reader.GetCachedReader().End(), stored.size());
}
} // namespace

ProducedClip::ProducedClip()
    : clip(static_cast<AnimationClip*>(
          Object::Produce(FindTypeByClassID(AnimationClip::kClassID), 0, kMemAnimation, kCreateObjectDefault)))
{
}

ProducedClip::~ProducedClip()
{
    Object::DestroyAndFree(clip);
}

std::vector<uint8_t> Write(Object& clip, uint32_t flags)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter cache(bytes);
    WriteTransfer writer(flags);
    writer.InitWrite(cache);
    clip.TransferWrite(writer);
    writer.CompleteWriting();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void Read(Object& clip, const std::vector<uint8_t>& bytes, uint32_t flags)
{
    ReadWith<ReadTransfer>(clip, bytes, flags);
}

void ReadSwapped(Object& clip, const std::vector<uint8_t>& bytes)
{
    ReadWith<ReadSwappedTransfer>(clip, bytes, kTransferOptionReadSwapped);
}

void SafeRead(Object& clip, const TypeTree& stored, const std::vector<uint8_t>& bytes, uint32_t flags)
{
    dynamic_array<uint8_t> data = Stored(bytes);
    MemoryCacheReader cache(data);
    SafeReadTransfer reader(flags);
    reader.SetStoredType(stored);
    reader.InitRead(cache, 0, data.size());
    clip.TransferSafeRead(reader);
    EXPECT_EQ(reader.End(), data.size());
}
} // namespace animationcliptests
