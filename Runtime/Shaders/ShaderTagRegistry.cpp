#include "Runtime/Shaders/ShaderTagRegistry.h"

#include <cstring>
#include <map>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/ReadWriteSpinLock.h"
#include "Runtime/Core/Utilities/StringComparison.h"

namespace shadertagregistrydetail
{
struct IgnoreCaseLess
{
    bool operator()(const char* a, const char* b) const { return CompareIgnoreCaseAscii(a, b) < 0; }
};
using TagMap = std::map<const char*, int32_t, IgnoreCaseLess>;

TagMap* s_Tags = nullptr;
ReadWriteSpinLock s_Lock;

const char* const kFixedTags[] = {
    "LIGHTMODE", "SHADOWCASTER",   "SHADOWCOLLECTOR",      "Vertex",          "VertexLM",      "VertexLMRGBM", "true",
    "QUEUE",     "REQUIREOPTIONS", "FORCENOSHADOWCASTING", "IGNOREPROJECTOR", "SHADOWSUPPORT", "PASSFLAGS"};
static_assert(sizeof(kFixedTags) / sizeof(kFixedTags[0]) == kShaderTagFirstFree);

int32_t FindLocked(const char* text)
{
    const auto found = s_Tags->find(text);
    return found != s_Tags->end() ? found->second : -1;
}
} // namespace shadertagregistrydetail

void ShaderTagRegistry::Create()
{
    using namespace shadertagregistrydetail;
    if (s_Tags != nullptr)
        return;
    void* memory = TESSALY_MALLOC_ALIGNED(kMemShader, sizeof(TagMap), alignof(TagMap));
    s_Tags = new (memory) TagMap();
    for (const char* tag : kFixedTags)
        GetOrRegister(tag);
}

void ShaderTagRegistry::Destroy()
{
    using namespace shadertagregistrydetail;
    if (s_Tags == nullptr)
        return;
    for (const auto& entry : *s_Tags)
        TESSALY_FREE(kMemShader, const_cast<char*>(entry.first));
    s_Tags->~TagMap();
    TESSALY_FREE(kMemShader, s_Tags);
    s_Tags = nullptr;
}

int32_t ShaderTagRegistry::GetOrRegister(const char* text)
{
    using namespace shadertagregistrydetail;
    if (s_Tags == nullptr || text == nullptr)
        return -1;
    {
        ScopedSpinReadLock hold(s_Lock);
        const int32_t known = FindLocked(text);
        if (known != -1)
            return known;
    }
    // Copied before the exclusive hold, so nothing allocates under it.
    const size_t bytes = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(TESSALY_MALLOC_ALIGNED(kMemShader, bytes, 16));
    std::memcpy(copy, text, bytes);
    int32_t id = -1;
    {
        ScopedSpinWriteLock hold(s_Lock);
        id = FindLocked(text);
        if (id == -1)
        {
            id = int32_t(s_Tags->size());
            s_Tags->emplace(copy, id);
            copy = nullptr;
        }
    }
    if (copy != nullptr)
        TESSALY_FREE(kMemShader, copy);
    return id;
}

const char* ShaderTagRegistry::GetName(int32_t id)
{
    using namespace shadertagregistrydetail;
    if (s_Tags == nullptr)
        return kUnknownTagName;
    ScopedSpinReadLock hold(s_Lock);
    for (const auto& entry : *s_Tags)
        if (entry.second == id)
            return entry.first;
    return kUnknownTagName;
}
