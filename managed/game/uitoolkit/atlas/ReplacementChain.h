#pragma once
#include <cstdint>

#include "managed/engine/Object.h"

namespace Game
{
// The replacement chain that an atlas and a font forward along: T holds its next link in `replacement`,
// refreshes its users with RefreshUsers and limits its chains to kMaxReplacementChain.
namespace ReplacementChain
{
// The chain's last living link.
template <class T> T* Last(T* first)
{
    T* link = first;
    for (int32_t step = 0; step < T::kMaxReplacementChain && TessalyEngine::Object::IsAlive(link->replacement.Get());
         step++)
        link = link->replacement.Get();
    return link;
}

// Whether other stands on the chain from first, first included.
template <class T> bool Reaches(T* first, T* other)
{
    T* link = first;
    for (int32_t step = 0; step <= T::kMaxReplacementChain && link != nullptr; step++)
    {
        if (link == other)
            return true;
        link = link->replacement.Get();
    }
    return false;
}

// Links self to value, itself counting as none: a loop of two is undone first, and a longer loop is
// refused. False when the link stays as it was; otherwise the old chain's users are refreshed and the
// caller clears what the replacement takes over and refreshes them again.
template <class T> bool Link(T* self, T* value)
{
    if (value == self)
        value = nullptr;
    if (self->replacement.Get() == value)
        return false;
    if (value != nullptr && value->replacement.Get() == self)
        value->SetReplacement(nullptr);
    // A longer loop would leave every walk of the chain going round it.
    if (value != nullptr && Reaches(value, self))
        return false;
    if (self->replacement.Get() != nullptr)
        self->RefreshUsers();
    self->replacement = value;
    return true;
}
} // namespace ReplacementChain
} // namespace Game
