#include "managed/engine/CrashLog/OrderedMap.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include "Platform/Pravix/Exceptions.h"

CRASHLOG_CLASS(OrderedMap, pravix::Object) {}

namespace TessalyEngine::CrashLog
{
OrderedMap::OrderedMap()
    : m_Index(pravix::NewObject<pravix::Dictionary<pravix::Ref<pravix::String>, int32_t>>()),
      m_Keys(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>()),
      m_Values(pravix::NewObject<pravix::List<pravix::Ref<pravix::Object>>>())
{
}

void OrderedMap::Set(pravix::String* key, pravix::Object* value)
{
    int32_t index = 0;
    if (m_Index->TryGetValue(key, index))
    {
        (*m_Values)[index] = value;
        return;
    }
    m_Index->Add(key, m_Keys->Count());
    m_Keys->Add(key);
    m_Values->Add(value);
}

void OrderedMap::Add(pravix::String* key, pravix::Object* value)
{
    if (m_Index->ContainsKey(key))
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
            pravix::Str("An item with the same key has already been added.")));
    Set(key, value);
}

bool OrderedMap::TryGetValue(pravix::String* key, pravix::Object*& value)
{
    int32_t index = 0;
    if (!m_Index->TryGetValue(key, index))
        return false;
    value = (*m_Values)[index];
    return true;
}
} // namespace TessalyEngine::CrashLog
