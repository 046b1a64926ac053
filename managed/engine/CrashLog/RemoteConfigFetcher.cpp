#include "managed/engine/CrashLog/RemoteConfigFetcher.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "managed/engine/CrashLog/CoroutineHost.h"
#include "managed/engine/CrashLog/DisposeOnExit.h"
#include "managed/engine/CrashLog/JsonCodec.h"
#include "managed/engine/Debug.h"
#include "managed/engine/WWW.h"

CRASHLOG_CLASS(IRemoteConfig, void) {}
CRASHLOG_CLASS(ConfigLookup, pravix::Object) {}
CRASHLOG_CLASS(RemoteConfigFetcher, pravix::Object)
{
    c.Implements<TessalyEngine::CrashLog::IRemoteConfig>();
}

namespace TessalyEngine::CrashLog
{
RemoteConfigFetcher::RemoteConfigFetcher(ICoroutineRunner* coroutines)
    : settings(pravix::NewObject<OrderedMap>()), waiting(pravix::NewObject<pravix::List<pravix::Ref<ConfigLookup>>>()),
      m_Coroutines(dynamic_cast<pravix::Object*>(coroutines))
{
}

void RemoteConfigFetcher::Get(pravix::String* key, ValueCallback* callback)
{
    if (settings->Count() > 0)
    {
        pravix::Object* value = nullptr;
        if (settings->TryGetValue(key, value))
            callback->Invoke(static_cast<pravix::String*>(value));
        else
            TessalyEngine::Debug::WriteError(pravix::String::Concat(MissingKeyText(), key));
        return;
    }
    waiting->Add(pravix::NewObject<ConfigLookup>(callback, key));
    pravix::Cast<ICoroutineRunner>(m_Coroutines.Get())->StartCoroutine(Fetch().Get());
}

pravix::Routine RemoteConfigFetcher::Fetch()
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    arguments->Data()[0] = ConfigName();
    pravix::Ref<TessalyEngine::WWW> www =
        pravix::NewObject<TessalyEngine::WWW>(pravix::String::Format(configUrlPattern, arguments));
    const DisposeOnExit<TessalyEngine::WWW> dispose{www};
    co_yield www.Get();

    pravix::String* error = www->GetError();
    if (!www->GetIsDone() || !pravix::String::IsNullOrEmpty(error))
    {
        if (!pravix::String::IsNullOrEmpty(error))
            TessalyEngine::Debug::WriteWarning(error);
        co_return;
    }
    // Anything but an object fails here, and the coroutine runner reports it.
    OrderedMap* document = pravix::Cast<OrderedMap>(JsonCodec::Parse(www->GetText()));
    if (document == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    for (int32_t i = 0; i < document->Count(); i++)
        settings->Set(document->KeyAt(i), pravix::As<pravix::String>(document->ValueAt(i)));
    // A document without members leaves the settings empty: answering the lookups now would only make each
    // of them start another fetch.
    if (settings->Count() == 0)
        co_return;
    pravix::Ref<pravix::List<pravix::Ref<ConfigLookup>>> answered = waiting;
    waiting = pravix::NewObject<pravix::List<pravix::Ref<ConfigLookup>>>();
    for (int32_t i = 0; i < answered->Count(); i++)
        Get((*answered)[i]->key, (*answered)[i]->callback);
}
} // namespace TessalyEngine::CrashLog
