#pragma once
#include <cstdint>
#include <mutex>

#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::CloudWebService
{
// How the application reached the device, as its provisioning profile tells.
enum DistributionKind : int32_t
{
    // No readable profile: a build for Linux, or one whose profile is damaged.
    kDistributionUndetermined = 0,
    kDistributionStore = 1,
    kDistributionDevRelease = 2,
    kDistributionAdHoc = 3,
    kDistributionEnterprise = 4,
    kDistributionEditor = 5,
};

// "" for values without a name.
const char* DistributionKindName(int32_t kind);

// The application's identity, read from the main bundle on first demand and cached. The process has
// one (Instance); any thread.
class ApplicationInfoRecord
{
public:
    static ApplicationInfoRecord& Instance();

    EngineString GetBundleIdentifier();
    // "CFBundleShortVersionString", else "CFBundleVersion"; empty when the bundle has neither.
    EngineString GetApplicationVersion();
    // "Apple Store" for store builds, else empty (asked again on the next call).
    EngineString GetInstallStore();
    // The profile is read at most once; an undetermined kind is not cached, and stays undetermined.
    DistributionKind GetDistributionKind();
    const char* GetDistributionKindName() { return DistributionKindName(GetDistributionKind()); }

private:
    static DistributionKind DetermineDistributionKind();

    std::mutex m_Mutex;
    EngineString m_BundleIdentifier;
    EngineString m_ApplicationVersion;
    EngineString m_InstallStore;
    DistributionKind m_DistributionKind = kDistributionUndetermined;
    std::once_flag m_DeterminedOnce;
    DistributionKind m_DeterminedKind = kDistributionUndetermined;
};

EngineString GetBundleIdentifier();
EngineString GetApplicationVersion();
EngineString GetInstallStore();
DistributionKind GetDistributionKind();
const char* GetDistributionKindName();
} // namespace TessalyEngine::CloudWebService
