#include "Runtime/CloudServices/ApplicationIdentity.h"

#include <optional>
#include <string>

#include "Platform/iOS/Bundle.h"

namespace TessalyEngine::CloudWebService
{
const char* DistributionKindName(int32_t kind)
{
    switch (kind)
    {
    case kDistributionStore:
        return "store";
    case kDistributionDevRelease:
        return "dev_release";
    case kDistributionAdHoc:
        return "adhoc";
    case kDistributionEnterprise:
        return "enterprise";
    case kDistributionEditor:
        return "editor";
    default:
        return "";
    }
}

ApplicationInfoRecord& ApplicationInfoRecord::Instance()
{
    static ApplicationInfoRecord record;
    return record;
}

EngineString ApplicationInfoRecord::GetBundleIdentifier()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_BundleIdentifier.empty())
        m_BundleIdentifier = EngineString(ios::Bundle::BundleIdentifier());
    return m_BundleIdentifier;
}

EngineString ApplicationInfoRecord::GetApplicationVersion()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_ApplicationVersion.empty())
    {
        std::optional<std::string> version = ios::Bundle::ObjectForInfoDictionaryKey("CFBundleShortVersionString");
        if (!version)
            version = ios::Bundle::ObjectForInfoDictionaryKey("CFBundleVersion");
        m_ApplicationVersion = EngineString(version.value_or(std::string()));
    }
    return m_ApplicationVersion;
}

EngineString ApplicationInfoRecord::GetInstallStore()
{
    const DistributionKind kind = GetDistributionKind();
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_InstallStore.empty() && kind == kDistributionStore)
        m_InstallStore = "Apple Store";
    return m_InstallStore;
}

DistributionKind ApplicationInfoRecord::GetDistributionKind()
{
    std::call_once(m_DeterminedOnce, [this] { m_DeterminedKind = DetermineDistributionKind(); });
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_DistributionKind == kDistributionUndetermined)
        m_DistributionKind = m_DeterminedKind;
    return m_DistributionKind;
}

DistributionKind ApplicationInfoRecord::DetermineDistributionKind()
{
    const std::optional<ios::PropertyListValue> profile = ios::Bundle::ReadEmbeddedProvisioningProfile();
    if (!profile)
        return kDistributionUndetermined;
    const ios::PropertyListValue* allDevices = profile->Find("ProvisionsAllDevices");
    if (allDevices != nullptr && allDevices->BoolValue())
        return kDistributionEnterprise;
    const ios::PropertyListValue* devices = profile->Find("ProvisionedDevices");
    if (devices == nullptr || devices->Count() == 0)
        return kDistributionStore;
    const ios::PropertyListValue* entitlements = profile->Find("Entitlements");
    const ios::PropertyListValue* debugging = entitlements != nullptr ? entitlements->Find("get-task-allow") : nullptr;
    return debugging != nullptr && debugging->BoolValue() ? kDistributionDevRelease : kDistributionAdHoc;
}

EngineString GetBundleIdentifier()
{
    return ApplicationInfoRecord::Instance().GetBundleIdentifier();
}

EngineString GetApplicationVersion()
{
    return ApplicationInfoRecord::Instance().GetApplicationVersion();
}

EngineString GetInstallStore()
{
    return ApplicationInfoRecord::Instance().GetInstallStore();
}

DistributionKind GetDistributionKind()
{
    return ApplicationInfoRecord::Instance().GetDistributionKind();
}

const char* GetDistributionKindName()
{
    return ApplicationInfoRecord::Instance().GetDistributionKindName();
}
} // namespace TessalyEngine::CloudWebService
