#pragma once
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"

// The control record that a target and all weak pointers to it share, so that a weak pointer can learn
// whether its target still exists; it outlives the target while any weak pointer holds it. The record
// keeps the label it was allocated under, for whoever drops the last reference.
class WeakPtrSharedData : public ThreadSharedObject
{
public:
    explicit WeakPtrSharedData(MemLabel label) : m_Label(label) {}

    MemLabel GetLabel() const { return m_Label; }

protected:
    ~WeakPtrSharedData() override = default;

private:
    MemLabel m_Label;
};

// The engine's weak pointers to T share a record of this kind; the target clears it when it dies.
template <class T> class WeakPtr
{
public:
    class SharedData : public WeakPtrSharedData
    {
    public:
        SharedData(MemLabel label, T* target) : WeakPtrSharedData(label), m_Target(target) {}

        T* GetTarget() const { return m_Target; }
        void ClearTarget() { m_Target = nullptr; }

    private:
        T* m_Target;
    };
};
