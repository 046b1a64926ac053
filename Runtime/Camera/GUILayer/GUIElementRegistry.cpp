#include "Runtime/Camera/GUILayer/GUIElementRegistry.h"

namespace
{
GUIElementRegistry* s_Registry = nullptr;
} // namespace

GUIElementRegistry* GUIElementRegistry::Instance()
{
    return s_Registry;
}

void GUIElementRegistry::Create()
{
    if (s_Registry == nullptr)
        s_Registry = new GUIElementRegistry();
}

void GUIElementRegistry::Destroy()
{
    delete s_Registry;
    s_Registry = nullptr;
}

void GUIElementRegistry::ApplyPendingChanges()
{
    for (const PendingChange& change : m_Pending)
    {
        if (change.add != 0)
            m_Elements.insert(change.instanceID);
        else
            m_Elements.erase(change.instanceID);
    }
    m_Pending.clear();
}
