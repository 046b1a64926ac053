#include "Runtime/Bindings/AnimationBindings.h"

#include <array>
#include <cstring>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"

namespace
{
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

Animation& AnimationReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<Animation>(&self);
}

AnimationState& StateReceiver(TessalyEngine::AnimationState* self)
{
    if (self == nullptr || self->m_Ptr == 0)
        RaiseManagedNullReferenceException("GetRef");
    return *reinterpret_cast<AnimationState*>(self->m_Ptr);
}

pravix::Object* StateWrapper(AnimationState* state)
{
    return state != nullptr ? static_cast<pravix::Object*>(state->GetOrCreateManagedObject()) : nullptr;
}
} // namespace

void AnimationSample(pravix::Object* self)
{
    AnimationReceiver(self).Sample();
}

bool AnimationGetIsPlaying(pravix::Object* self)
{
    return AnimationReceiver(self).IsPlaying();
}

bool AnimationIsPlaying(pravix::Object* self, pravix::String* name)
{
    Animation& animation = AnimationReceiver(self);
    return animation.IsPlaying(StringArgumentToUTF8(name).c_str());
}

bool AnimationPlay(pravix::Object* self, pravix::String* name, int32_t mode)
{
    Animation& animation = AnimationReceiver(self);
    animation.Play(StringArgumentToUTF8(name).c_str(), static_cast<AnimationPlayMode>(mode));
    return true;
}

bool AnimationPlayDefaultAnimation(pravix::Object* self, int32_t mode)
{
    return AnimationReceiver(self).PlayDefaultAnimation(static_cast<AnimationPlayMode>(mode));
}

pravix::Object* AnimationGetState(pravix::Object* self, pravix::String* name)
{
    Animation& animation = AnimationReceiver(self);
    return StateWrapper(animation.GetState(StringArgumentToUTF8(name).c_str()));
}

pravix::Object* AnimationGetStateAtIndex(pravix::Object* self, int32_t index)
{
    Animation& animation = AnimationReceiver(self);
    if (index < 0 || index >= animation.GetStateCount())
        RaiseTessalyException("Animation State out of bounds!");
    return StateWrapper(animation.GetStateAtIndex(index));
}

int32_t AnimationGetStateCount(pravix::Object* self)
{
    return AnimationReceiver(self).GetStateCount();
}

void AnimationStateSetWrapMode(TessalyEngine::AnimationState* self, int32_t mode)
{
    StateReceiver(self).SetWrapMode(mode);
}

float AnimationStateGetTime(TessalyEngine::AnimationState* self)
{
    return static_cast<float>(StateReceiver(self).GetTime());
}

void AnimationStateSetTime(TessalyEngine::AnimationState* self, float time)
{
    StateReceiver(self).SetTime(time);
}

float AnimationStateGetSpeed(TessalyEngine::AnimationState* self)
{
    return StateReceiver(self).GetSpeed();
}

void AnimationStateSetSpeed(TessalyEngine::AnimationState* self, float speed)
{
    StateReceiver(self).SetSpeed(speed);
}

float AnimationStateGetLength(TessalyEngine::AnimationState* self)
{
    return StateReceiver(self).GetLength();
}

pravix::String* AnimationStateGetName(TessalyEngine::AnimationState* self)
{
    const std::string& name = StateReceiver(self).GetName();
    return static_cast<pravix::String*>(ManagedStringNewLength(name.data(), name.size()));
}

int32_t AnimatorNameHash(const char* bytes, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length && bytes[i] != '\0'; ++i)
        crc = kCrcTable[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFFu] ^ (crc >> 8);
    return static_cast<int32_t>(crc ^ 0xFFFFFFFFu);
}

int32_t AnimatorStringToHash(pravix::String* name)
{
    if (name == nullptr)
        return 0;
    // Names are short: converted on the stack, hashing allocates nothing.
    const MemberNameArgument bytes(name);
    return AnimatorNameHash(bytes.c_str(), SIZE_MAX);
}
