#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "Runtime/Core/Containers/CallbackList.h"

class JsonReadTransfer;

namespace TessalyEngine::CloudWebService
{
// A section reader is called with the section's name and the reader on the configuration's top-level
// object; the user-data form gets its record first.
using RemoteConfigCallbackList = FixedCallbackList<const char*, JsonReadTransfer&>;

// The readers of the remote configuration, one callback list per top-level section. Shared by the
// connect client and the services that read sections of their own, hence counted. Registration happens
// on the main thread; Dispatch is called from wherever the configuration was read.
class RemoteConfigRegistry
{
public:
    // Starts with one reference.
    static RemoteConfigRegistry* Create();

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // The last release destroys the registry with all its lists.
    void Release();

    // Created empty when the name is new.
    RemoteConfigCallbackList& GetSectionCallbacks(const char* sectionName);

    // Sections in byte-wise name order, each list in registration order; only sections the text names
    // are called, and text that does not parse calls nothing.
    void Dispatch(const char* text);

private:
    RemoteConfigRegistry() = default;
    ~RemoteConfigRegistry() = default;
    RemoteConfigRegistry(const RemoteConfigRegistry&) = delete;
    RemoteConfigRegistry& operator=(const RemoteConfigRegistry&) = delete;

    std::map<std::string, RemoteConfigCallbackList> m_Sections;
    std::atomic<int32_t> m_RefCount{1};
};
} // namespace TessalyEngine::CloudWebService
