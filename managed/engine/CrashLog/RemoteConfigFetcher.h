#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/CrashLog/OrderedMap.h"

namespace TessalyEngine::CrashLog
{
class ICoroutineRunner;

using ValueCallback = pravix::Delegate<void(pravix::String*)>;

class IRemoteConfig : public pravix::Interface
{
    PRAVIX_INTERFACE(IRemoteConfig)
public:
    // Calls back with the key's value once the configuration is there.
    virtual void Get(pravix::String* key, ValueCallback* callback) = 0;
};

// A lookup made before the configuration arrived.
class ConfigLookup : public pravix::Object
{
    PRAVIX_OBJECT(ConfigLookup, pravix::Object)
public:
    ConfigLookup(ValueCallback* callback, pravix::String* key) : callback(callback), key(key) {}

    pravix::Ref<ValueCallback> callback;
    pravix::Ref<pravix::String> key;
};

// The client's remote configuration: one JSON object of text values, fetched when a lookup finds none yet.
class RemoteConfigFetcher : public pravix::Object, public IRemoteConfig
{
    PRAVIX_OBJECT(RemoteConfigFetcher, pravix::Object)
public:
    explicit RemoteConfigFetcher(ICoroutineRunner* coroutines);

    // The configuration's address: a pattern whose {0} takes ConfigName. A setting, so that a test can
    // point it at its own server.
    static inline pravix::Ref<pravix::String> configUrlPattern =
        pravix::Str("https://crashlog.tessaly.invalid/config/{0}.json");
    static constexpr pravix::TextConstant<"crashlog-v1"> ConfigName{};
    static constexpr pravix::TextConstant<"CrashLog: no configuration value for "> MissingKeyText{};

    // With the configuration there: the value at once, or an error naming a missing key. Before: the
    // lookup waits and a fetch starts.
    void Get(pravix::String* key, ValueCallback* callback) override;

    pravix::Ref<OrderedMap> settings;
    pravix::Ref<pravix::List<pravix::Ref<ConfigLookup>>> waiting;

private:
    pravix::Routine Fetch();

    pravix::Ref<pravix::Object> m_Coroutines;
};
} // namespace TessalyEngine::CrashLog
