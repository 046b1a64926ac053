#include "Runtime/Shaders/NameToObjectMap.h"

void NameToObjectMap::Assign(const std::vector<StoredPair>& pairs)
{
    m_ObjectToName.clear();
    for (const StoredPair& pair : pairs)
        m_ObjectToName.emplace(pair.first, pair.second);
    RebuildNameIndex();
}

void NameToObjectMap::RebuildNameIndex()
{
    m_NameToObject.clear();
    // Equal names are inserted after each other, in reference order.
    for (const auto& [shader, name] : m_ObjectToName)
        m_NameToObject.emplace(name, shader);
}
