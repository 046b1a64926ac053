#include "Runtime/Core/Containers/CommonStrings.h"

#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace commonstringsdetail
{
// The literal's own terminator is the final, empty string.
constexpr char kBlock[] = "AABB\0"
                          "AnimationClip\0"
                          "AnimationCurve\0"
                          "AnimationState\0"
                          "Array\0"
                          "Base\0"
                          "BitField\0"
                          "bitset\0"
                          "bool\0"
                          "char\0"
                          "ColorRGBA\0"
                          "Component\0"
                          "data\0"
                          "deque\0"
                          "double\0"
                          "dynamic_array\0"
                          "FastPropertyName\0"
                          "first\0"
                          "float\0"
                          "Font\0"
                          "GameObject\0"
                          "Generic Pravix\0"
                          "GradientNEW\0"
                          "GUID\0"
                          "GUIStyle\0"
                          "int\0"
                          "list\0"
                          "long long\0"
                          "map\0"
                          "Matrix4x4f\0"
                          "MdFour\0"
                          "PravixBehaviour\0"
                          "PravixScript\0"
                          "m_ByteSize\0"
                          "m_Curve\0"
                          "m_EditorClassIdentifier\0"
                          "m_EditorHideFlags\0"
                          "m_Enabled\0"
                          "m_ExtensionPtr\0"
                          "m_GameObject\0"
                          "m_Index\0"
                          "m_IsArray\0"
                          "m_IsStatic\0"
                          "m_MetaFlag\0"
                          "m_Name\0"
                          "m_ObjectHideFlags\0"
                          "m_PrefabInternal\0"
                          "m_PrefabParentObject\0"
                          "m_Script\0"
                          "m_StaticEditorFlags\0"
                          "m_Type\0"
                          "m_Version\0"
                          "Object\0"
                          "pair\0"
                          "PPtr<Component>\0"
                          "PPtr<GameObject>\0"
                          "PPtr<Material>\0"
                          "PPtr<PravixBehaviour>\0"
                          "PPtr<PravixScript>\0"
                          "PPtr<Object>\0"
                          "PPtr<Prefab>\0"
                          "PPtr<Sprite>\0"
                          "PPtr<TextAsset>\0"
                          "PPtr<Texture>\0"
                          "PPtr<Texture2D>\0"
                          "PPtr<Transform>\0"
                          "Prefab\0"
                          "Quaternionf\0"
                          "Rectf\0"
                          "RectInt\0"
                          "RectOffset\0"
                          "second\0"
                          "set\0"
                          "short\0"
                          "size\0"
                          "SInt16\0"
                          "SInt32\0"
                          "SInt64\0"
                          "SInt8\0"
                          "staticvector\0"
                          "string\0"
                          "TextAsset\0"
                          "TextMesh\0"
                          "Texture\0"
                          "Texture2D\0"
                          "Transform\0"
                          "TypelessData\0"
                          "UInt16\0"
                          "UInt32\0"
                          "UInt64\0"
                          "UInt8\0"
                          "unsigned int\0"
                          "unsigned long long\0"
                          "unsigned short\0"
                          "vector\0"
                          "Vector2f\0"
                          "Vector3f\0"
                          "Vector4f\0"
                          "m_ScriptingClassIdentifier\0"
                          "Gradient\0";
static_assert(sizeof(kBlock) == 1062, "101 strings with their terminators");

CommonStringsTable* s_Table = nullptr;
InitCleanupRegistration s_Registration(InitializeCommonStringsTable, CleanupCommonStringsTable, 0);

// Visits every string of the block, "AABB" through the empty string.
template <class Visit> void ForEachCommonString(Visit visit)
{
    for (const char* text = kBlock; text < kBlock + sizeof(kBlock); text += std::strlen(text) + 1)
        visit(text);
}
} // namespace commonstringsdetail

const char* CommonStringsBlock()
{
    return commonstringsdetail::kBlock;
}

size_t CommonStringsBlockSize()
{
    return sizeof(commonstringsdetail::kBlock);
}

const char* CommonStringsEmpty()
{
    return commonstringsdetail::kBlock + sizeof(commonstringsdetail::kBlock) - 1;
}

bool IsCommonString(const char* text)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(text);
    const uintptr_t begin = reinterpret_cast<uintptr_t>(commonstringsdetail::kBlock);
    return address >= begin && address < begin + sizeof(commonstringsdetail::kBlock);
}

uint32_t CommonStringHash(const char* text)
{
    uint32_t h = 0;
    for (const signed char* c = reinterpret_cast<const signed char*>(text); *c != 0; c++)
    {
        const uint32_t x = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(*c));
        h = x ^ ((x >> 28) * 0x10000010u);
    }
    return h;
}

CommonStringsTable::CommonStringsTable()
{
    // Counted first so that each bucket is allocated once at exactly its size.
    size_t counts[kBucketCount] = {};
    commonstringsdetail::ForEachCommonString([&](const char* text)
                                             { counts[CommonStringHash(text) % kBucketCount]++; });
    for (int i = 0; i < kBucketCount; i++)
        m_Buckets[i].entries.reserve(counts[i]);
    commonstringsdetail::ForEachCommonString(
        [&](const char* text)
        {
            const uint32_t hash = CommonStringHash(text);
            m_Buckets[hash % kBucketCount].entries.push_back(Entry{hash, text});
        });
}

const char* CommonStringsTable::Lookup(const char* text) const
{
    if (text == nullptr)
        return nullptr;
    if (IsCommonString(text))
        return text;
    const uint32_t hash = CommonStringHash(text);
    for (const Entry& entry : m_Buckets[hash % kBucketCount].entries)
    {
        if (entry.hash == hash && std::strcmp(entry.text, text) == 0)
            return entry.text;
    }
    return nullptr;
}

CommonStringsTable* GetCommonStringsTable()
{
    return commonstringsdetail::s_Table;
}

void InitializeCommonStringsTable(void*)
{
    if (commonstringsdetail::s_Table != nullptr)
        return;
    void* storage =
        AllocateWithLabel(sizeof(CommonStringsTable), 16, kMemString, kAllocateOptionNone, __FILE__, __LINE__);
    if (storage != nullptr)
        commonstringsdetail::s_Table = new (storage) CommonStringsTable();
}

void CleanupCommonStringsTable(void*)
{
    if (commonstringsdetail::s_Table == nullptr)
        return;
    commonstringsdetail::s_Table->~CommonStringsTable();
    FreeWithLabel(commonstringsdetail::s_Table, kMemString);
    commonstringsdetail::s_Table = nullptr;
}
