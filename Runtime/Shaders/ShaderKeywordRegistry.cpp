#include "Runtime/Shaders/ShaderKeywordRegistry.h"

#include <cstring>
#include <map>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Core/Threads/ReadWriteSpinLock.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/ReportMessageOnce.h"

namespace shaderkeywordregistrydetail
{
// strcmp orders by unsigned bytes, a prefix first.
struct ByteLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
using KeywordMap = std::map<const char*, int32_t, ByteLess>;

KeywordMap* s_Keywords = nullptr;
ReadWriteSpinLock s_Lock;
// The once-only report keeps an unlocked set; overflows on several threads reach it one at a time.
EngineMutex s_ReportMutex;

const char* const kEngineKeywords[] = {
#define TESSALY_ENGINE_SHADER_KEYWORD_NAME(name, text) text,
    TESSALY_ENGINE_SHADER_KEYWORDS(TESSALY_ENGINE_SHADER_KEYWORD_NAME)
#undef TESSALY_ENGINE_SHADER_KEYWORD_NAME
};

int32_t FindLocked(const char* name)
{
    const auto found = s_Keywords->find(name);
    return found != s_Keywords->end() ? found->second : ShaderKeywordRegistry::kNoKeyword;
}

// Formed under the caller's hold: the list names every keyword in key order.
EngineString OverflowMessageLocked(const char* name)
{
    EngineString message(FormatToString("Maximum number (%i) of shader keywords exceeded, keyword %s will be "
                                        "ignored.\nYou will have to delete some shaders or make them use less "
                                        "keywords.\nKeywords used in project now:",
                                        ShaderKeywordRegistry::kMaxKeywords, name)
                             .c_str());
    for (const auto& entry : *s_Keywords)
    {
        message += ' ';
        message += entry.first;
    }
    return message;
}

void ReportOverflow(const EngineString& message)
{
    ScopedMutexLock hold(s_ReportMutex);
    ReportMessageOnce(message.c_str(), kLogScriptingError, 0);
}
} // namespace shaderkeywordregistrydetail

void ShaderKeywordRegistry::Create()
{
    using namespace shaderkeywordregistrydetail;
    if (s_Keywords != nullptr)
        return;
    void* memory = TESSALY_MALLOC_ALIGNED(kMemShader, sizeof(KeywordMap), alignof(KeywordMap));
    s_Keywords = new (memory) KeywordMap();
    for (const char* keyword : kEngineKeywords)
        GetOrRegister(keyword);
}

void ShaderKeywordRegistry::Destroy()
{
    using namespace shaderkeywordregistrydetail;
    if (s_Keywords == nullptr)
        return;
    for (const auto& entry : *s_Keywords)
        TESSALY_FREE(kMemShader, const_cast<char*>(entry.first));
    s_Keywords->~KeywordMap();
    TESSALY_FREE(kMemShader, s_Keywords);
    s_Keywords = nullptr;
}

int32_t ShaderKeywordRegistry::GetOrRegister(const char* name)
{
    using namespace shaderkeywordregistrydetail;
    if (s_Keywords == nullptr || name == nullptr)
        return kNoKeyword;
    EngineString overflow;
    {
        ScopedSpinReadLock hold(s_Lock);
        const int32_t known = FindLocked(name);
        if (known != kNoKeyword)
            return known;
        if (s_Keywords->size() >= size_t(kMaxKeywords))
            overflow = OverflowMessageLocked(name);
    }
    if (!overflow.empty())
    {
        ReportOverflow(overflow);
        return kNoKeyword;
    }
    const size_t bytes = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(TESSALY_MALLOC_ALIGNED(kMemShader, bytes, 16));
    std::memcpy(copy, name, bytes);
    int32_t index = kNoKeyword;
    {
        ScopedSpinWriteLock hold(s_Lock);
        index = FindLocked(name);
        if (index == kNoKeyword)
        {
            // Another thread may have taken the last index since the shared look-up.
            if (s_Keywords->size() >= size_t(kMaxKeywords))
                overflow = OverflowMessageLocked(name);
            else
            {
                index = int32_t(s_Keywords->size());
                s_Keywords->emplace(copy, index);
                copy = nullptr;
            }
        }
    }
    if (copy != nullptr)
        TESSALY_FREE(kMemShader, copy);
    if (!overflow.empty())
        ReportOverflow(overflow);
    return index;
}

const char* ShaderKeywordRegistry::GetName(int32_t index)
{
    using namespace shaderkeywordregistrydetail;
    if (s_Keywords == nullptr)
        return "";
    ScopedSpinReadLock hold(s_Lock);
    for (const auto& entry : *s_Keywords)
        if (entry.second == index)
            return entry.first;
    return "";
}
