#pragma once
#include "Runtime/BaseClasses/GameManager.h"

// Puts a fresh manager of the class into its table slot for a test and restores the slot afterwards.
template <class T> class ScopedGameManager
{
public:
    explicit ScopedGameManager(ManagerIndex index) : m_Index(index), m_Previous(GameManagerByIndex(index))
    {
        m_Manager = static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->ResetToDefaults();
        SetGameManagerByIndex(index, m_Manager);
    }
    ~ScopedGameManager()
    {
        SetGameManagerByIndex(m_Index, m_Previous);
        DestroyObjectByInstanceID(m_Manager->GetInstanceID());
    }
    ScopedGameManager(const ScopedGameManager&) = delete;
    ScopedGameManager& operator=(const ScopedGameManager&) = delete;

    T* operator->() { return m_Manager; }
    T* Get() { return m_Manager; }

private:
    ManagerIndex m_Index;
    Object* m_Previous;
    T* m_Manager;
};
