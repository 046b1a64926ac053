#include "Runtime/BaseClasses/TypeRegistry.h"

#include <cstring>
#include <new>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace typeregistrydetail
{
char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualFoldingAscii(const char* a, const char* b)
{
    for (; *a != 0 && *b != 0; a++, b++)
    {
        if (FoldAscii(*a) != FoldAscii(*b))
            return false;
    }
    return *a == *b;
}

struct NumberingNode
{
    ClassTypeRecord* record;
    int32_t firstChild;
    int32_t nextSibling;
};

class Numbering
{
public:
    explicit Numbering(dynamic_array<NumberingNode>& nodes) : m_Nodes(nodes) {}

    // Appends the record (its base first) and links it among its siblings in ascending name order.
    // While numbering runs, a placed record's index field holds its node number.
    int32_t Place(ClassTypeRecord* record)
    {
        if (record->runtimeTypeIndex != kUnnumberedRuntimeTypeIndex)
            return record->runtimeTypeIndex;
        int32_t baseNode = -1;
        if (record->base != nullptr)
            baseNode = Place(const_cast<ClassTypeRecord*>(record->base));
        const int32_t node = static_cast<int32_t>(m_Nodes.size());
        m_Nodes.push_back(NumberingNode{record, -1, -1});
        record->runtimeTypeIndex = node;
        if (baseNode < 0)
            return node;
        int32_t* link = &m_Nodes[baseNode].firstChild;
        while (*link >= 0 && std::strcmp(m_Nodes[*link].record->name, record->name) < 0)
            link = &m_Nodes[*link].nextSibling;
        m_Nodes[node].nextSibling = *link;
        *link = node;
        return node;
    }

    int32_t Number(int32_t node, int32_t start)
    {
        int32_t count = 1;
        for (int32_t child = m_Nodes[node].firstChild; child >= 0; child = m_Nodes[child].nextSibling)
            count += Number(child, start + count);
        m_Nodes[node].record->runtimeTypeIndex = start;
        m_Nodes[node].record->descendantCount = count;
        return count;
    }

private:
    dynamic_array<NumberingNode>& m_Nodes;
};

TypeRegistry* s_Registry = nullptr;
} // namespace typeregistrydetail

TypeRegistry::TypeRegistry(ClassTypeRecord* root)
    : m_Root(root), m_ObjectRanges(kMemBaseObject), m_Hooks(kMemBaseObject), m_NameMap(32, kMemSTL),
      m_ClassIDMap(32, kMemSTL), m_PlaceholderMap(32, kMemSTL)
{
    m_ObjectRanges.resize_fill(kMaxObjectClassID + 1, RuntimeRange{kUnnumberedRuntimeTypeIndex, 0}, true);
    for (RuntimeRange& range : m_NonObjectRanges)
        range = RuntimeRange{kUnnumberedRuntimeTypeIndex, 0};
}

TypeRegistry::~TypeRegistry()
{
    m_RuntimeTypeCount = 0;
    m_PlaceholderMap.ForEach([](int32_t, ClassTypeRecord* record) { FreeWithLabel(record, kMemBaseObject); });
}

void TypeRegistry::RegisterClass(const ClassRegistration& registration)
{
    if (ClassTypeRecord* const* existing = m_ClassIDMap.Find(registration.classID))
    {
        const std::string message =
            FormatToString("ClassID %d (%s) conflicts with that of another class (%s). Please resolve the conflict.",
                           registration.classID, registration.name, (*existing)->name);
        ReportMessage(message.c_str(), 0, __FILE__, __LINE__, 0x8011, 0);
    }
    ClassTypeRecord* record = registration.staticRecord;
    *record = static_cast<const ClassTypeRecord&>(registration);

    if (ClassTypeRecord** slot = m_ClassIDMap.FindOrInsert(registration.classID, record))
        *slot = record;
    if (registration.classID > m_HighestClassID)
        m_HighestClassID = registration.classID;

    if (registration.staticInitialize != nullptr || registration.postInitialize != nullptr ||
        registration.staticCleanup != nullptr)
    {
        if (registration.classID >= 0)
        {
            const size_t needed = static_cast<size_t>(registration.classID) + 1;
            if (m_Hooks.size() < needed)
                m_Hooks.resize_fill(needed, Hooks{});
            if (m_Hooks.size() >= needed)
                m_Hooks[registration.classID] =
                    Hooks{registration.staticInitialize, registration.postInitialize, registration.staticCleanup};
        }
    }
    if (registration.notIndexed == 0)
    {
        if (ClassTypeRecord** slot = m_NameMap.FindOrInsert(record->name, record))
            *slot = record;
    }
}

void TypeRegistry::RegisterNonObjectType(int32_t classID, ClassTypeRecord* record, const char* name,
                                         const char* nameSpace)
{
    ClassRegistration registration;
    registration.name = name;
    registration.nameSpace = nameSpace;
    registration.classID = classID;
    registration.staticRecord = record;
    RegisterClass(registration);
}

void TypeRegistry::InitializeAllTypes()
{
    using namespace typeregistrydetail;
    dynamic_array<NumberingNode> nodes(kMemTempAlloc);
    Numbering numbering(nodes);

    m_ClassIDMap.ForEach([](int32_t, ClassTypeRecord* record)
                         { record->runtimeTypeIndex = kUnnumberedRuntimeTypeIndex; });
    if (m_Root != nullptr)
    {
        m_Root->runtimeTypeIndex = kUnnumberedRuntimeTypeIndex;
        numbering.Place(m_Root);
    }
    m_ClassIDMap.ForEach(
        [&numbering](int32_t, ClassTypeRecord* record)
        {
            if (record->notIndexed == 0)
                numbering.Place(record);
        });

    m_ClassIDMap.ForEach([](int32_t, ClassTypeRecord* record)
                         { record->runtimeTypeIndex = kUnnumberedRuntimeTypeIndex; });
    if (m_Root != nullptr)
        m_Root->runtimeTypeIndex = kUnnumberedRuntimeTypeIndex;

    int32_t next = 0;
    for (size_t node = 0; node < nodes.size(); node++)
    {
        const ClassTypeRecord* record = nodes[node].record;
        if (record->notIndexed == 0 && record->runtimeTypeIndex == kUnnumberedRuntimeTypeIndex)
            next += numbering.Number(static_cast<int32_t>(node), next);
    }

    if (next > kMaxRuntimeTypes)
    {
        ErrorString(
            FormatToString("The type registry holds at most %d classes; %d were registered.", kMaxRuntimeTypes, next)
                .c_str());
        next = kMaxRuntimeTypes;
    }
    m_RuntimeTypeCount = next;
    m_ClassIDMap.ForEach(
        [this](int32_t, ClassTypeRecord* record)
        {
            if (record->notIndexed != 0 || record->runtimeTypeIndex < 0 ||
                record->runtimeTypeIndex >= m_RuntimeTypeCount)
                return;
            const RuntimeRange range{record->runtimeTypeIndex, record->descendantCount};
            if (record->classID >= 0 && record->classID <= kMaxObjectClassID)
                m_ObjectRanges[record->classID] = range;
            else if (record->classID >= kFirstNonObjectClassID &&
                     record->classID < kFirstNonObjectClassID + kNonObjectTypeCount)
                m_NonObjectRanges[record->classID - kFirstNonObjectClassID] = range;
            m_RuntimeTypes[record->runtimeTypeIndex] = record;
        });
}

void TypeRegistry::CallStaticInitializers() const
{
    for (const Hooks& hooks : m_Hooks)
        if (hooks.staticInitialize != nullptr)
            hooks.staticInitialize();
}

void TypeRegistry::CallPostInitializers() const
{
    for (const Hooks& hooks : m_Hooks)
        if (hooks.postInitialize != nullptr)
            hooks.postInitialize();
}

void TypeRegistry::CallStaticCleanups() const
{
    for (const Hooks& hooks : m_Hooks)
        if (hooks.staticCleanup != nullptr)
            hooks.staticCleanup();
}

const ClassTypeRecord* TypeRegistry::FindTypeByClassID(int32_t classID) const
{
    ClassTypeRecord* const* record = m_ClassIDMap.Find(classID);
    return record != nullptr ? *record : nullptr;
}

const ClassTypeRecord* TypeRegistry::FindTypeByName(const char* name, bool caseInsensitive) const
{
    if (name == nullptr)
        return nullptr;
    if (!caseInsensitive)
    {
        ClassTypeRecord* const* record = m_NameMap.Find(name);
        return record != nullptr ? *record : nullptr;
    }
    const ClassTypeRecord* found = nullptr;
    m_NameMap.ForEach(
        [&found, name](const char* key, ClassTypeRecord* record)
        {
            if (found == nullptr && typeregistrydetail::EqualFoldingAscii(key, name))
                found = record;
        });
    return found;
}

const ClassTypeRecord* TypeRegistry::FindTypeByRuntimeIndex(int32_t runtimeTypeIndex) const
{
    if (runtimeTypeIndex < 0 || runtimeTypeIndex >= m_RuntimeTypeCount)
        return nullptr;
    return m_RuntimeTypes[runtimeTypeIndex];
}

void TypeRegistry::FindAllDerivedClasses(const ClassTypeRecord& type, dynamic_array<const ClassTypeRecord*>& result,
                                         bool onlyConcrete) const
{
    if (type.descendantCount <= 0)
        return;
    result.reserve(result.size() + static_cast<size_t>(type.descendantCount));
    for (int32_t i = 0; i < type.descendantCount; i++)
    {
        const ClassTypeRecord* record = FindTypeByRuntimeIndex(type.runtimeTypeIndex + i);
        if (record != nullptr && !(onlyConcrete && record->isAbstract))
            result.push_back(record);
    }
}

void TypeRegistry::FindAllDerivedClassIDs(int32_t classID, dynamic_array<int32_t>& result, bool onlyConcrete) const
{
    const ClassTypeRecord* type = FindTypeByClassID(classID);
    if (type == nullptr || type->descendantCount <= 0)
        return;
    result.reserve(result.size() + static_cast<size_t>(type->descendantCount));
    for (int32_t i = 0; i < type->descendantCount; i++)
    {
        const ClassTypeRecord* record = FindTypeByRuntimeIndex(type->runtimeTypeIndex + i);
        if (record != nullptr && !(onlyConcrete && record->isAbstract))
            result.push_back(record->classID);
    }
}

const ClassTypeRecord* TypeRegistry::GetPlaceholderType(int32_t classID)
{
    m_PlaceholderLock.ReadLock();
    ClassTypeRecord* const* existing = m_PlaceholderMap.Find(classID);
    ClassTypeRecord* found = existing != nullptr ? *existing : nullptr;
    m_PlaceholderLock.ReadUnlock();
    if (found != nullptr)
        return found;

    void* memory = AllocateWithLabel(sizeof(ClassTypeRecord), 16, kMemBaseObject, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    ClassTypeRecord* record = new (memory) ClassTypeRecord;
    record->name = "[UNREGISTERED]";
    record->classID = classID;
    record->size = -1;

    m_PlaceholderLock.WriteLock();
    ClassTypeRecord** slot = m_PlaceholderMap.FindOrInsert(classID, record);
    found = slot != nullptr ? *slot : nullptr;
    m_PlaceholderLock.WriteUnlock();
    if (found != record)
        FreeWithLabel(record, kMemBaseObject);
    return found;
}

void TypeRegistry::SetClassFlag(int32_t classID)
{
    if (ClassTypeRecord** record = m_ClassIDMap.Find(classID))
        (*record)->secondClassFlag = 1;
}

const TypeRegistry::RuntimeRange* TypeRegistry::GetRuntimeRange(int32_t classID) const
{
    if (classID >= 0 && classID <= kMaxObjectClassID)
        return &m_ObjectRanges[classID];
    if (classID >= kFirstNonObjectClassID && classID < kFirstNonObjectClassID + kNonObjectTypeCount)
        return &m_NonObjectRanges[classID - kFirstNonObjectClassID];
    return nullptr;
}

void CreateGlobalTypeRegistry(ClassTypeRecord* root)
{
    void* memory = AllocateWithLabel(sizeof(TypeRegistry), 16, kMemBaseObject, 0, __FILE__, __LINE__);
    if (memory != nullptr)
        typeregistrydetail::s_Registry = new (memory) TypeRegistry(root);
}

void DestroyGlobalTypeRegistry()
{
    if (typeregistrydetail::s_Registry == nullptr)
        return;
    typeregistrydetail::s_Registry->~TypeRegistry();
    FreeWithLabel(typeregistrydetail::s_Registry, kMemBaseObject);
    typeregistrydetail::s_Registry = nullptr;
}

TypeRegistry& GetTypeRegistry()
{
    return *typeregistrydetail::s_Registry;
}

const ClassTypeRecord* FindTypeByClassID(int32_t classID)
{
    return GetTypeRegistry().FindTypeByClassID(classID);
}

const ClassTypeRecord* FindTypeByName(const char* name, bool caseInsensitive)
{
    return GetTypeRegistry().FindTypeByName(name, caseInsensitive);
}

int32_t ClassIDFromName(const char* name)
{
    const ClassTypeRecord* record = FindTypeByName(name, false);
    return record != nullptr ? record->classID : -1;
}

const char* ClassNameFromClassID(int32_t classID)
{
    const ClassTypeRecord* record = FindTypeByClassID(classID);
    return record != nullptr ? record->name : "";
}
