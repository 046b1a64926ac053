#pragma once
#include <cstring>
#include <type_traits>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Interlocked.h"

namespace TessalyEngine
{
// A delegate type of its own managed class (a declared delegate, not the runtime's generic one): made and
// combined as Self, so an event can refuse a combination of another class.
template <class Self, class R, class... A> class NamedDelegate : public pravix::Delegate<R(A...)>
{
    using Base = pravix::Delegate<R(A...)>;

public:
    NamedDelegate() = default;
    explicit NamedDelegate(pravix::NoInitTag tag) : Base(tag) {}

    template <class F> static Self* Create(F function)
    {
        static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= Base::kStorageSize,
                      "a delegate stores its callable inline: capture only values and managed references");
        Self* d = pravix::NewObject<Self>();
        if constexpr (!std::is_empty_v<F>)
            std::memcpy(d->m_Storage, &function, sizeof(F));
        d->m_Thunk = reinterpret_cast<void (*)()>(
            static_cast<typename Base::Thunk>([](pravix::Object*, const unsigned char* storage, A... args) -> R
                                              { return (*reinterpret_cast<const F*>(storage))(args...); }));
        return d;
    }

    pravix::DelegateBase* CloneEmpty() const override { return pravix::NewObject<Self>(); }
};

// An event's add or remove, lock-free: combine with what the field holds and store it only if the field
// still holds that. A combination of another class than D raises InvalidCastException.
template <class D> void CombineEventHandler(pravix::Ref<D>& field, D* handler, bool remove)
{
    D* current = pravix::AtomicRead(field);
    while (true)
    {
        auto* combined = remove ? D::Remove(current, handler) : D::Combine(current, handler);
        if (combined != nullptr && combined->GetClass() != D::StaticClass())
            pravix::ThrowInvalidCast(combined->GetClass(), D::StaticClass());
        D* found = pravix::CompareExchange(field, static_cast<D*>(combined), current);
        if (found == current)
            return;
        current = found;
    }
}
} // namespace TessalyEngine
