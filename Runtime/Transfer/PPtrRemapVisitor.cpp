#include "Runtime/Transfer/PPtrRemapVisitor.h"

#include <algorithm>

#include "Runtime/Transfer/TransferObjectService.h"

int32_t RemapFunctorTempRemapTable::GenerateInstanceID(int32_t oldInstanceID, uint32_t)
{
    const auto found =
        std::lower_bound(m_Table->begin(), m_Table->end(), oldInstanceID,
                         [](const std::pair<int32_t, int32_t>& entry, int32_t id) { return entry.first < id; });
    if (found != m_Table->end() && found->first == oldInstanceID)
        return found->second;
    return oldInstanceID;
}

PPtrRemapVisitor::PPtrRemapVisitor(GenerateIDFunctor& functor, bool writeBack, uint32_t flags)
    : TransferCommon(flags, kMemTempLabels), m_Functor(&functor), m_MetaFlagStack(kMemTempAlloc), m_WriteBack(writeBack)
{
    m_MetaFlagStack.reserve(4);
    m_MetaFlagStack.push_back(0);
}

void PPtrRemapVisitor::PushFieldFlags(uint32_t flags)
{
    m_CurrentMetaFlags |= flags;
    m_MetaFlagStack.push_back(m_CurrentMetaFlags);
}

void PPtrRemapVisitor::PopFieldFlags()
{
    if (m_MetaFlagStack.size() > 1)
        m_MetaFlagStack.resize(m_MetaFlagStack.size() - 1);
    m_CurrentMetaFlags = m_MetaFlagStack.back();
}

void PPtrRemapVisitor::VisitReference(int32_t& instanceID, uint32_t metaFlags)
{
    if (metaFlags != 0)
        PushFieldFlags(metaFlags);
    const int32_t newID = m_Functor->GenerateInstanceID(instanceID, m_CurrentMetaFlags);
    if (m_WriteBack)
        instanceID = newID;
    if (metaFlags != 0)
        PopFieldFlags();
}

void PPtrRemapVisitor::VisitObjectReference(Object*& object, uint32_t metaFlags)
{
    if (metaFlags != 0)
        PushFieldFlags(metaFlags);
    TransferObjectService* service = GetTransferObjectService();
    const int32_t oldID = object != nullptr && service != nullptr ? service->GetInstanceID(object) : 0;
    const int32_t newID = m_Functor->GenerateInstanceID(oldID, m_CurrentMetaFlags);
    if (m_WriteBack && service != nullptr)
        object = newID == 0 ? nullptr : service->Dereference(newID);
    if (metaFlags != 0)
        PopFieldFlags();
}
