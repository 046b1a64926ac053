#include "Platform/Pravix/Collections.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Stack.h"

PRAVIX_DEFINE_CLASS(pravix::IDisposable, void, "mscorlib.dll", "System", "IDisposable")
{
    c.Method("Dispose", &pravix::IDisposable::Dispose);
}

PRAVIX_DEFINE_CLASS(pravix::IList, void, "mscorlib.dll", "System.Collections", "IList")
{
    c.Method("Add", &pravix::IList::Add);
    c.Method("get_Item", &pravix::IList::GetItem);
    c.Method("set_Item", &pravix::IList::SetItem);
    c.Method("get_Count", &pravix::IList::GetCount);
    c.Method("Clear", &pravix::IList::Clear);
}

PRAVIX_DEFINE_CLASS(pravix::IDictionary, void, "mscorlib.dll", "System.Collections", "IDictionary")
{
    c.Method("get_Item", &pravix::IDictionary::GetItem);
    c.Method("set_Item", &pravix::IDictionary::SetItem);
    c.Method("Contains", &pravix::IDictionary::Contains);
    c.Method("Remove", &pravix::IDictionary::Remove);
    c.Method("get_Count", &pravix::IDictionary::GetCount);
}

PRAVIX_DEFINE_CLASS(pravix::ArrayList, pravix::Object, "mscorlib.dll", "System.Collections", "ArrayList")
{
    c.Implements<pravix::IList>();
    c.Field("_items", &pravix::ArrayList::m_Items, pravix::kFieldPrivate);
    c.Method("Add", &pravix::ArrayList::Add, pravix::kMethodVirtual);
    c.Method("get_Item", &pravix::ArrayList::GetItem, pravix::kMethodVirtual);
    c.Method("set_Item", &pravix::ArrayList::SetItem, pravix::kMethodVirtual);
    c.Method("get_Count", &pravix::ArrayList::GetCount, pravix::kMethodVirtual);
    c.Method("Clear", &pravix::ArrayList::Clear, pravix::kMethodVirtual);
}

PRAVIX_DEFINE_CLASS(pravix::Hashtable, pravix::Object, "mscorlib.dll", "System.Collections", "Hashtable")
{
    c.Implements<pravix::IDictionary>();
    c.Field("_entries", &pravix::Hashtable::m_Entries, pravix::kFieldPrivate);
    c.Method("get_Item", &pravix::Hashtable::GetItem, pravix::kMethodVirtual);
    c.Method("set_Item", &pravix::Hashtable::SetItem, pravix::kMethodVirtual);
    c.Method("Contains", &pravix::Hashtable::Contains, pravix::kMethodVirtual);
    c.Method("Remove", &pravix::Hashtable::Remove, pravix::kMethodVirtual);
    c.Method("get_Count", &pravix::Hashtable::GetCount, pravix::kMethodVirtual);
    c.Method("Add", &pravix::Hashtable::Add, pravix::kMethodVirtual);
}

PRAVIX_DEFINE_VALUE_TYPE(pravix::DateTime, "mscorlib.dll", "System", "DateTime")
{
    c.Method("get_Ticks", &pravix::DateTime::GetTicks);
}

namespace pravix
{
ArrayList::ArrayList() : m_Items(NewObject<List<Ref<Object>>>()) {}

int32_t ArrayList::Add(Object* value)
{
    m_Items->Add(Ref<Object>(value));
    return m_Items->Count() - 1;
}

Object* ArrayList::GetItem(int32_t index)
{
    return (*m_Items)[index].Get();
}

void ArrayList::SetItem(int32_t index, Object* value)
{
    (*m_Items)[index] = Ref<Object>(value);
}

int32_t ArrayList::GetCount()
{
    return m_Items->Count();
}

void ArrayList::Clear()
{
    m_Items->Clear();
}

Hashtable::Hashtable() : m_Entries(NewObject<Dictionary<Ref<Object>, Ref<Object>>>()) {}

Hashtable::Hashtable(int32_t capacity) : m_Entries(NewObject<Dictionary<Ref<Object>, Ref<Object>>>(capacity)) {}

Object* Hashtable::GetItem(Object* key)
{
    Ref<Object> value;
    return m_Entries->TryGetValue(Ref<Object>(key), value) ? value.Get() : nullptr;
}

void Hashtable::SetItem(Object* key, Object* value)
{
    m_Entries->Set(Ref<Object>(key), Ref<Object>(value));
}

bool Hashtable::Contains(Object* key)
{
    return m_Entries->ContainsKey(Ref<Object>(key));
}

void Hashtable::Remove(Object* key)
{
    m_Entries->Remove(Ref<Object>(key));
}

int32_t Hashtable::GetCount()
{
    return m_Entries->Count();
}

void Hashtable::Add(Object* key, Object* value)
{
    m_Entries->Add(Ref<Object>(key), Ref<Object>(value));
}

void RegisterCorlibCollectionClasses()
{
    IDisposable::StaticClass();
    IList::StaticClass();
    IDictionary::StaticClass();
    ArrayList::StaticClass();
    Hashtable::StaticClass();
    Stack::StaticClass();
    DateTime::StaticClass();
    CorlibEnumClass();
}
} // namespace pravix
