#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine::CrashLog
{
// Text keys to values in the order the keys were first added: JSON objects keep their members' order, and
// so do the settings and header maps built from them. Null keys are refused.
class OrderedMap : public pravix::Object
{
    PRAVIX_OBJECT(OrderedMap, pravix::Object)
public:
    OrderedMap();

    int32_t Count() const { return m_Keys->Count(); }
    pravix::String* KeyAt(int32_t index) { return (*m_Keys)[index]; }
    pravix::Object* ValueAt(int32_t index) { return (*m_Values)[index]; }
    // A key already present keeps its place and takes the new value.
    void Set(pravix::String* key, pravix::Object* value);
    // ArgumentException when the key is present already.
    void Add(pravix::String* key, pravix::Object* value);
    bool TryGetValue(pravix::String* key, pravix::Object*& value);

private:
    pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, int32_t>> m_Index;
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> m_Keys;
    pravix::Ref<pravix::List<pravix::Ref<pravix::Object>>> m_Values;
};
} // namespace TessalyEngine::CrashLog
