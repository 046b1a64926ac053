#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/Debug.h"
#include "managed/ui/UiImage.h"

namespace TessalyEngine::UI
{
// A stack of reusable objects with optional actions on take and return. Main thread.
template <class T> class UiObjectPool : public pravix::Object
{
public:
    using Action = void (*)(T*);

    UiObjectPool(Action onGet, Action onRelease)
        : m_Stack(pravix::NewObject<pravix::List<pravix::Ref<T>>>()), m_OnGet(onGet), m_OnRelease(onRelease)
    {
    }
    explicit UiObjectPool(pravix::NoInitTag tag) : pravix::Object(tag) {}

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<UiObjectPool, pravix::Object>(TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE,
                                                                 "UiObjectPool`1");
    }
    static void Describe(pravix::ClassBuilder<UiObjectPool>& c) { c.template GenericInstanceOf<T>(); }

    int32_t GetCountAll() const { return m_CountAll; }
    void SetCountAll(int32_t count) { m_CountAll = count; }
    int32_t GetCountInactive() const { return m_Stack->Count(); }

    T* Get()
    {
        T* element = nullptr;
        if (m_Stack->Count() == 0)
        {
            element = pravix::NewObject<T>();
            m_CountAll++;
        }
        else
        {
            element = (*m_Stack)[m_Stack->Count() - 1];
            m_Stack->RemoveAt(m_Stack->Count() - 1);
        }
        if (m_OnGet != nullptr)
            m_OnGet(element);
        return element;
    }

    // An element released again while it is still the top is reported and not stacked a second time:
    // stacked twice, two later takes would hand the same object to two users.
    void Release(T* element)
    {
        if (m_Stack->Count() > 0 && (*m_Stack)[m_Stack->Count() - 1].Get() == element)
        {
            Debug::WriteError(
                pravix::Str("Internal error. Trying to destroy object that is already released to pool."));
            return;
        }
        if (m_OnRelease != nullptr)
            m_OnRelease(element);
        m_Stack->Add(element);
    }

private:
    pravix::Ref<pravix::List<pravix::Ref<T>>> m_Stack;
    Action m_OnGet = nullptr;
    Action m_OnRelease = nullptr;
    int32_t m_CountAll = 0;
};
} // namespace TessalyEngine::UI
