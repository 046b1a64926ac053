#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Transfer/TypeTree.h"

namespace animationcliptests
{
// A registered clip, destroyed with the test.
struct ProducedClip
{
    ProducedClip();
    ~ProducedClip();
    AnimationClip* operator->() const { return clip; }
    AnimationClip& operator*() const { return *clip; }
    AnimationClip* clip;
};

std::vector<uint8_t> Write(Object& clip, uint32_t flags = 0);
void Read(Object& clip, const std::vector<uint8_t>& bytes, uint32_t flags = 0);
void ReadSwapped(Object& clip, const std::vector<uint8_t>& bytes);
void SafeRead(Object& clip, const TypeTree& stored, const std::vector<uint8_t>& bytes, uint32_t flags = 0);
} // namespace animationcliptests
