#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Threads/EngineMutex.h"

class JsonReadTransfer;

namespace TessalyEngine::CloudWebService
{
class RemoteConfigRegistry;

struct RemoteSettingValue
{
    enum Kind : int32_t
    {
        kInteger = 0,
        kFloat = 1,
        kBoolean = 2,
        kText = 3,
    };

    Kind kind = kInteger;
    union
    {
        int32_t intValue;
        double floatValue;
        bool boolValue;
    };
    EngineString text;

    RemoteSettingValue() : intValue(0) {}
};

// The "prefs" section of the latest remote configuration, for the managed side. Rebuilt on the
// thread that read the configuration; the managed side hears of it on the main thread.
class RemoteSettingsStore
{
public:
    RemoteSettingsStore() = default;
    RemoteSettingsStore(const RemoteSettingsStore&) = delete;
    RemoteSettingsStore& operator=(const RemoteSettingsStore&) = delete;

    // Both do nothing without a registry or when already in the wanted state.
    void Register(RemoteConfigRegistry* registry);
    void Unregister(RemoteConfigRegistry* registry);
    bool IsRegistered() const { return m_Registered; }

    // A section reader: user data is the store.
    static void OnConfigSection(void* store, const char* sectionName, JsonReadTransfer& reader);
    // Replaces every value with those of "prefs" when it is an object, then queues NotifyManaged.
    // Members of other kinds (null, arrays, objects, integers past 32 bits) are skipped; of a name
    // given twice the first is kept.
    void Apply(JsonReadTransfer& reader);
    // Calls the managed TessalyEngine.RemoteSettings.CallOnUpdate; main thread.
    static void NotifyManaged();

    std::optional<RemoteSettingValue> Find(const char* name);
    size_t Count();

private:
    std::map<EngineString, RemoteSettingValue> m_Values;
    EngineMutex m_Mutex;
    bool m_Registered = false;
};
} // namespace TessalyEngine::CloudWebService
