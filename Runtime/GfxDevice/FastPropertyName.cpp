#include "Runtime/GfxDevice/FastPropertyName.h"

#include <zlib.h>

#include <cstring>
#include <map>
#include <new>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/ReadWriteSpinLock.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace fastpropertynamedetail
{
constexpr const char* kUnsetName = "<noninit>";

struct ByteLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// Every assigned text but "<noninit>" is a key, built-in names with their tagged ids; only registered
// names are in the array, at their id.
struct Registry
{
    std::map<const char*, int32_t, ByteLess> ids;
    dynamic_array<const char*> names{kMemDynamicArray};
};

Registry* s_Registry = nullptr;
// Guards the map and the array. Constant-initialised, so static initialisers may meet it.
ReadWriteSpinLock s_Lock;

// Assignments made during static initialisation, before the registry exists; the texts are literals.
struct PendingAssignment
{
    FastPropertyName* target;
    const char* text;
};
constexpr int kMaxPending = 500;
PendingAssignment s_Pending[kMaxPending];
int s_PendingCount = 0;
int s_PendingDropped = 0;

int32_t FindLocked(const char* name)
{
    const auto found = s_Registry->ids.find(name);
    return found != s_Registry->ids.end() ? found->second : -1;
}

bool FindBuiltinId(const char* name, int32_t& id)
{
    int32_t index = -1;
    if (FindBuiltinVectorParam(name, &index))
        id = int32_t(FastPropertyName::kBuiltinVectorTag | uint32_t(index));
    else if (FindBuiltinMatrixParam(name, &index))
        id = int32_t(FastPropertyName::kBuiltinMatrixTag | uint32_t(index));
    else if (FindBuiltinTextureParam(name, &index))
        id = int32_t(FastPropertyName::kBuiltinTextureTag | uint32_t(index));
    else
        return false;
    return true;
}

char* CopyText(const char* name)
{
    const size_t bytes = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(TESSALY_MALLOC_ALIGNED(kMemShader, bytes, 16));
    std::memcpy(copy, name, bytes);
    return copy;
}

void InitializeRegistry(void*)
{
    FastPropertyNameRegistry::Initialize();
}

void CleanupRegistry(void*)
{
    FastPropertyNameRegistry::Cleanup();
}

const InitCleanupRegistration s_Registration(&InitializeRegistry, &CleanupRegistry, 0);
} // namespace fastpropertynamedetail

void FastPropertyName::AssignFromName(const char* name)
{
    using namespace fastpropertynamedetail;
    if (s_Registry == nullptr)
    {
        if (s_PendingCount < kMaxPending)
            s_Pending[s_PendingCount++] = {this, name};
        else
            ++s_PendingDropped;
        return;
    }
    if (name == nullptr || std::strcmp(name, kUnsetName) == 0)
    {
        index = -1;
        return;
    }
    {
        ScopedSpinReadLock hold(s_Lock);
        const int32_t known = FindLocked(name);
        if (known != -1)
        {
            index = known;
            return;
        }
    }
    int32_t id = -1;
    const bool builtin = FindBuiltinId(name, id);
    // Copied before the exclusive hold, so that nothing allocates under it.
    char* copy = CopyText(name);
    ScopedSpinWriteLock hold(s_Lock);
    const int32_t raced = FindLocked(name);
    if (raced != -1)
    {
        TESSALY_FREE(kMemShader, copy);
        index = raced;
        return;
    }
    if (!builtin)
        id = int32_t(s_Registry->names.size());
    // An array that cannot grow would break id == position; the text then stays unregistered.
    if (!builtin && !s_Registry->names.push_back(copy))
    {
        TESSALY_FREE(kMemShader, copy);
        index = -1;
        return;
    }
    s_Registry->ids.emplace(copy, id);
    index = id;
}

const char* FastPropertyName::NameOf(int32_t id)
{
    using namespace fastpropertynamedetail;
    if (id == -1)
        return kUnsetName;
    const int32_t builtinIndex = int32_t(uint32_t(id) & ~kBuiltinTagMask);
    switch (uint32_t(id) & kBuiltinTagMask)
    {
    case kBuiltinVectorTag:
        return GetBuiltinVectorName(builtinIndex);
    case kBuiltinMatrixTag:
        return GetBuiltinMatrixName(builtinIndex);
    case kBuiltinTextureTag:
        return GetBuiltinTextureName(builtinIndex);
    default:
        break;
    }
    if (s_Registry == nullptr)
        return kUnsetName;
    ScopedSpinReadLock hold(s_Lock);
    return size_t(id) < s_Registry->names.size() ? s_Registry->names[size_t(id)] : kUnsetName;
}

int32_t FastPropertyName::IdFromName(const char* name)
{
    FastPropertyName property;
    property.AssignFromName(name);
    return property.index;
}

int32_t FastPropertyName::FindByNameHash(uint32_t hash)
{
    using namespace fastpropertynamedetail;
    if (s_Registry == nullptr)
        return -1;
    int32_t found = -1;
    ScopedSpinReadLock hold(s_Lock);
    for (const auto& [text, id] : s_Registry->ids)
        if (ShaderPropertyNameHash(text) == hash)
            found = id;
    return found;
}

uint32_t ShaderPropertyNameHash(const char* name)
{
    const size_t length = std::strlen(name);
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(name), uInt(length))) & 0x0FFFFFFFu;
}

void FastPropertyNameRegistry::Initialize()
{
    using namespace fastpropertynamedetail;
    if (s_Registry != nullptr)
        return;
    CreateBuiltinParamNames();
    void* memory = TESSALY_MALLOC_ALIGNED(kMemShader, sizeof(Registry), alignof(Registry));
    s_Registry = new (memory) Registry();
    // Cleared before the replay: an assignment queued now would be one of a target that is gone.
    const int count = s_PendingCount;
    s_PendingCount = 0;
    for (int i = 0; i < count; ++i)
        s_Pending[i].target->AssignFromName(s_Pending[i].text);
    if (s_PendingDropped != 0)
    {
        ErrorString(FormatToString("%d shader property names were assigned before the name registry existed, beyond "
                                   "the %d it queues; they stay unset.",
                                   s_PendingDropped, kMaxPending)
                        .c_str());
        s_PendingDropped = 0;
    }
}

void FastPropertyNameRegistry::Cleanup()
{
    using namespace fastpropertynamedetail;
    if (s_Registry == nullptr)
        return;
    for (const auto& entry : s_Registry->ids)
        TESSALY_FREE(kMemShader, const_cast<char*>(entry.first));
    s_Registry->~Registry();
    TESSALY_FREE(kMemShader, s_Registry);
    s_Registry = nullptr;
    DestroyBuiltinParamNames();
}
