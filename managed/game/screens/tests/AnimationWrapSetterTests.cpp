#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "managed/engine/Animation.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/AnimationWrapSetter.h"

namespace Game
{
namespace
{
using pravix::Str;

// A legacy animation with two clips, "Open" and "Close", beside the setter.
class AnimationWrapSetterTest : public ::testing::Test
{
protected:
    ~AnimationWrapSetterTest() override
    {
        for (AnimationClip* clip : m_Clips)
            Object::DestroyAndFree(clip);
    }

    TessalyEngine::GameObject* Door(bool withAnimation)
    {
        auto* door = pravix::NewObject<TessalyEngine::GameObject>(Str("Door"));
        if (!withAnimation)
            return door;
        auto* native = static_cast<::Animation*>(door->AddComponent<TessalyEngine::Animation>()->GetCachedPtr());
        native->SetPlayAutomatically(false);
        for (const char* name : {"Open", "Close"})
        {
            auto* clip = static_cast<AnimationClip*>(
                Object::Produce(AnimationClip::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
            m_Clips.push_back(clip);
            clip->SetName(name);
            clip->m_Legacy = true;
            clip->AwakeAfterLoad(kDidLoadFromCode);
            native->AddClip(clip);
        }
        m_Native = native;
        return door;
    }

    void Set(TessalyEngine::GameObject* door, const char* clip)
    {
        auto* setter = door->AddComponent<AnimationWrapSetter>();
        setter->clipName = clip != nullptr ? Str(clip) : nullptr;
        world.Step();
    }

    int32_t WrapOf(const char* name) { return m_Native->GetState(name)->GetWrapMode(); }

    GameTestWorld world;
    ::Animation* m_Native = nullptr;

private:
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(AnimationWrapSetterTest, TheNamedStateLoopsAndNothingElseChangesOrPlays)
{
    TessalyEngine::GameObject* door = Door(true);
    const int32_t before = WrapOf("Close");
    Set(door, "Open");
    EXPECT_EQ(2, WrapOf("Open"));
    EXPECT_EQ(before, WrapOf("Close"));
    EXPECT_FALSE(m_Native->IsPlaying()) << "the setter starts no clip";
}

TEST_F(AnimationWrapSetterTest, AMissingStateNameOrAnimationChangesNothing)
{
    TessalyEngine::GameObject* door = Door(true);
    const int32_t open = WrapOf("Open");
    Set(door, "Slam");
    Set(door, nullptr);
    EXPECT_EQ(open, WrapOf("Open"));
    Set(Door(false), "Open");
}
} // namespace
} // namespace Game
