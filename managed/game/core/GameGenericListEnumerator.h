#pragma once
#include <cstdint>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/IDisposable.h"
#include "Platform/Pravix/IEnumerator.h"

namespace Game
{
template <class T> class GameGenericList;

// A lazy walk over a list. Each step reads the list's count and store afresh, so an element appended
// meanwhile is visited; changes are never detected. Main thread only, like the list.
template <class T>
class GameGenericListEnumerator : public pravix::Object, public pravix::IEnumerator, public pravix::IDisposable
{
public:
    enum State : int32_t
    {
        kFinished = -1,
        kNotStarted = 0,
        kSuspended = 1
    };

    explicit GameGenericListEnumerator(GameGenericList<T>* list) : m_List(list) {}
    explicit GameGenericListEnumerator(pravix::NoInitTag tag) : pravix::Object(tag) {}

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<GameGenericListEnumerator, pravix::Object>("Game.dll", "Game",
                                                                              "GameGenericListEnumerator`1");
    }
    static void Describe(pravix::ClassBuilder<GameGenericListEnumerator>& c)
    {
        c.template GenericInstanceOf<T>();
        c.template Implements<pravix::IEnumerator>();
        c.template Implements<pravix::IDisposable>();
        c.Field("position", &GameGenericListEnumerator::m_Position, pravix::kFieldPrivate);
        c.Field("list", &GameGenericListEnumerator::m_List, pravix::kFieldPrivate);
        c.Field("current", &GameGenericListEnumerator::m_Current, pravix::kFieldPrivate);
        c.Field("disposing", &GameGenericListEnumerator::m_Disposing, pravix::kFieldPrivate);
        c.Field("state", &GameGenericListEnumerator::m_State, pravix::kFieldPrivate);
    }

    bool MoveNext() override
    {
        const int32_t state = m_State;
        m_State = kFinished;
        if (state == kNotStarted)
        {
            if (!m_List->items)
                return false;
            m_Position = 0;
        }
        else if (state == kSuspended)
        {
            m_Position++;
        }
        else
        {
            return false;
        }
        if (m_Position >= m_List->count)
            return false;
        m_Current = m_List->items->Data()[m_Position];
        if (!m_Disposing)
            m_State = kSuspended;
        return true;
    }

    T Current() const { return m_Current; }

    // The untyped form: a value element boxed, a reference as it is.
    pravix::Object* GetCurrent() override
    {
        if constexpr (pravix::IsRef<T>::value)
            return pravix::invokedetail::ToObject(m_Current.Get());
        else
            return pravix::Box(pravix::ClassOf<T>(), &m_Current);
    }

    void Dispose() override
    {
        m_Disposing = true;
        m_State = kFinished;
    }

    [[noreturn]] void Reset() override { pravix::Throw(pravix::NewObject<pravix::NotSupportedException>()); }

private:
    int32_t m_Position = 0;
    pravix::Ref<GameGenericList<T>> m_List;
    T m_Current{};
    bool m_Disposing = false;
    int32_t m_State = kNotStarted;
};
} // namespace Game
