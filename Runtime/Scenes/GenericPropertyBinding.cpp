#include "Runtime/Scenes/GenericPropertyBinding.h"

#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Files/CRC32.h"

namespace genericpropertybindingdetail
{
uint32_t NameHash(const char* name)
{
    return ~UpdateCRC32(0xFFFFFFFFu, name, std::strlen(name));
}
} // namespace genericpropertybindingdetail

bool GenericPropertyBinding::RegisterProperty(const char* name, int32_t valueTypeID, GetFunction get, SetFunction set)
{
    if (m_Count >= static_cast<uint32_t>(kMaxProperties))
    {
        ErrorString("A generic property binding holds at most 16 properties; the property is not bound.");
        return false;
    }
    m_Hashes[m_Count] = genericpropertybindingdetail::NameHash(name);
    m_Getters[m_Count] = get;
    m_Setters[m_Count] = set;
    m_ValueTypes[m_Count] = valueTypeID;
    m_Count++;
    return true;
}

// A record that was not bound here names no place; it reads 0 and writes nothing.
float GenericPropertyBinding::GetFloatValue(const BoundCurve& bound) const
{
    if (bound.propertyIndex < 0 || static_cast<uint32_t>(bound.propertyIndex) >= m_Count)
        return 0.0f;
    return m_Getters[bound.propertyIndex](bound.targetObject);
}

void GenericPropertyBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    if (bound.propertyIndex < 0 || static_cast<uint32_t>(bound.propertyIndex) >= m_Count)
        return;
    m_Setters[bound.propertyIndex](bound.targetObject, value);
}

bool GenericPropertyBinding::GenerateBinding(const char* attribute, bool isObjectReferenceCurve,
                                             BoundCurve& bound) const
{
    if (isObjectReferenceCurve)
        return false;
    const uint32_t hash = genericpropertybindingdetail::NameHash(attribute);
    if (FindProperty(hash) < 0)
        return false;
    bound.attributeHash = hash;
    return true;
}

int32_t GenericPropertyBinding::GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const
{
    if (bound.isObjectReferenceCurve)
        return -1;
    const int32_t index = FindProperty(bound.attributeHash);
    if (index < 0)
        return -1;
    propertyIndex = index;
    return m_ValueTypes[index];
}

int32_t GenericPropertyBinding::FindProperty(uint32_t hash) const
{
    for (uint32_t i = 0; i < m_Count; i++)
    {
        if (m_Hashes[i] == hash)
            return static_cast<int32_t>(i);
    }
    return -1;
}
