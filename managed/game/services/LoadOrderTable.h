#pragma once

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// A table by name that lists its values in the order they were added. The catalogue's listings go by
// it, so they follow the folder's paths rather than the hash slots: a prefab added to a folder moves only
// those after its path by one place (which the shop's pages and a saved round's drops go by), and none
// when its path sorts last. Entries are only added or overwritten, never removed.
template <class V> class LoadOrderTable : public pravix::Dictionary<pravix::Ref<pravix::String>, V>
{
    using Base = pravix::Dictionary<pravix::Ref<pravix::String>, V>;

public:
    // ArgumentException when the name is present already.
    void Add(pravix::Ref<pravix::String> name, V value)
    {
        Base::Add(name, value);
        Order()->Add(name);
    }

    void Set(pravix::Ref<pravix::String> name, V value)
    {
        if (!Base::ContainsKey(name))
            Order()->Add(name);
        Base::Set(name, value);
    }

    bool Remove(pravix::Ref<pravix::String>) = delete;
    void Clear() = delete;

    // Visits every pair in the order the names were added.
    template <class F> void ForEach(F action)
    {
        for (int32_t i = 0; m_Order.Get() != nullptr && i < m_Order->Count(); i++)
        {
            pravix::Ref<pravix::String> name = (*m_Order)[i];
            action(name, Base::Get(name));
        }
    }

private:
    pravix::List<pravix::Ref<pravix::String>>* Order()
    {
        if (m_Order.Get() == nullptr)
            m_Order = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        return m_Order;
    }

    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> m_Order;
};
} // namespace Game
