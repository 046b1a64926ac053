#include "Runtime/CloudServices/RemoteSettingsStore.h"

#include <cstring>

#include "Runtime/AssetBundles/BackgroundWorkers.h"
#include "Runtime/CloudServices/RemoteConfigRegistry.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
const char kPrefsSection[] = "prefs";

bool ToSettingValue(const JsonReadTransfer::Value& node, RemoteSettingValue& value)
{
    if (node.IsInt())
    {
        value.kind = RemoteSettingValue::kInteger;
        value.intValue = node.GetInt();
    }
    else if (node.IsDouble())
    {
        value.kind = RemoteSettingValue::kFloat;
        value.floatValue = node.GetDouble();
    }
    else if (node.IsBool())
    {
        value.kind = RemoteSettingValue::kBoolean;
        value.boolValue = node.GetBool();
    }
    else if (node.IsString())
    {
        value.kind = RemoteSettingValue::kText;
        value.text.assign(node.GetString(), node.GetStringLength());
    }
    else
        return false;
    return true;
}

// Posted without the store: the notification needs nothing of it, and the store may be gone by the
// time the main thread runs it.
void NotifyManagedOnMainThread(void*)
{
    RemoteSettingsStore::NotifyManaged();
}
} // namespace

void RemoteSettingsStore::Register(RemoteConfigRegistry* registry)
{
    if (m_Registered || registry == nullptr)
        return;
    registry->GetSectionCallbacks(kPrefsSection).Register(nullptr, &RemoteSettingsStore::OnConfigSection, this);
    m_Registered = true;
}

void RemoteSettingsStore::Unregister(RemoteConfigRegistry* registry)
{
    if (!m_Registered || registry == nullptr)
        return;
    registry->GetSectionCallbacks(kPrefsSection).Unregister(&RemoteSettingsStore::OnConfigSection, this);
    m_Registered = false;
}

void RemoteSettingsStore::OnConfigSection(void* store, const char* sectionName, JsonReadTransfer& reader)
{
    if (store != nullptr && std::strcmp(sectionName, kPrefsSection) == 0)
        static_cast<RemoteSettingsStore*>(store)->Apply(reader);
}

void RemoteSettingsStore::Apply(JsonReadTransfer& reader)
{
    const JsonReadTransfer::Value* prefs = reader.GetValueForKey(kPrefsSection);
    if (prefs == nullptr || !prefs->IsObject())
        return;
    ScopedMutexLock lock(m_Mutex);
    m_Values.clear();
    for (auto member = prefs->MemberBegin(); member != prefs->MemberEnd(); ++member)
    {
        RemoteSettingValue value;
        if (ToSettingValue(member->value, value))
            m_Values.try_emplace(EngineString(member->name.GetString(), member->name.GetStringLength()),
                                 std::move(value));
    }
    GetBackgroundWorkers().PostMainThreadCallback(&NotifyManagedOnMainThread, nullptr);
}

void RemoteSettingsStore::NotifyManaged()
{
    ManagedInvocation invocation("TessalyEngine.dll", "TessalyEngine", "RemoteSettings", "CallOnUpdate");
    if (!invocation.method)
        return;
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
}

std::optional<RemoteSettingValue> RemoteSettingsStore::Find(const char* name)
{
    ScopedMutexLock lock(m_Mutex);
    const auto found = m_Values.find(EngineString(name));
    if (found == m_Values.end())
        return std::nullopt;
    return found->second;
}

size_t RemoteSettingsStore::Count()
{
    ScopedMutexLock lock(m_Mutex);
    return m_Values.size();
}
} // namespace TessalyEngine::CloudWebService
