#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

class TessalyConnectSettings;

// The settings of one cloud service, kept inside the connect settings manager.
class BaseConnectSettings
{
public:
    virtual ~BaseConnectSettings() = default;

    virtual void SetOwner(TessalyConnectSettings* owner) { m_Owner = owner; }
    // Restores the values a reset of the manager gives; what a project typed in (addresses, ids) may stay.
    virtual void Reset() {}
    virtual void OnOwnerDestroyed() {}

    TessalyConnectSettings* GetOwner() const { return m_Owner; }

    bool m_Enabled = false;

private:
    TessalyConnectSettings* m_Owner = nullptr;
};

// Uploads of crash reports go to m_EventUrl only while enabled.
class CrashReportingSettings : public BaseConnectSettings
{
public:
    void Reset() override { m_Enabled = false; }

    static const char* GetTypeString() { return "CrashReportingSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_EventUrl, "m_EventUrl");
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Align();
    }

    EngineString m_EventUrl;
};

class TessalyPurchasingSettings : public BaseConnectSettings
{
public:
    void Reset() override
    {
        m_Enabled = false;
        m_TestMode = false;
    }

    static const char* GetTypeString() { return "TessalyPurchasingSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Transfer(m_TestMode, "m_TestMode");
        transfer.Align();
    }

    bool m_TestMode = false;
};

class TessalyAnalyticsSettings : public BaseConnectSettings
{
public:
    void Reset() override
    {
        m_Enabled = false;
        m_InitializeOnStartup = true;
        m_TestMode = false;
    }

    static const char* GetTypeString() { return "TessalyAnalyticsSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Transfer(m_InitializeOnStartup, "m_InitializeOnStartup");
        transfer.Transfer(m_TestMode, "m_TestMode");
        transfer.Align();
        transfer.Transfer(m_TestEventUrl, "m_TestEventUrl");
        transfer.Transfer(m_TestConfigUrl, "m_TestConfigUrl");
        transfer.Align();
    }

    bool m_InitializeOnStartup = true;
    bool m_TestMode = false;
    EngineString m_TestEventUrl;
    EngineString m_TestConfigUrl;
};

// While enabled, the connect client asks for the advertising identifier when an interactive session
// starts.
class TessalyAdsSettings : public BaseConnectSettings
{
public:
    static constexpr uint32_t kAllPlatforms = 0xFFFFFFFFu;

    void Reset() override
    {
        m_Enabled = false;
        m_EnabledPlatforms = kAllPlatforms;
        m_InitializeOnStartup = true;
        m_TestMode = false;
        m_IosGameId.clear();
        m_AndroidGameId.clear();
    }

    static const char* GetTypeString() { return "TessalyAdsSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Transfer(m_InitializeOnStartup, "m_InitializeOnStartup");
        transfer.Transfer(m_TestMode, "m_TestMode");
        transfer.Align();
        transfer.Transfer(m_EnabledPlatforms, "m_EnabledPlatforms");
        transfer.Transfer(m_IosGameId, "m_IosGameId");
        transfer.Transfer(m_AndroidGameId, "m_AndroidGameId");
    }

    uint32_t m_EnabledPlatforms = kAllPlatforms;
    bool m_InitializeOnStartup = true;
    bool m_TestMode = false;
    EngineString m_IosGameId;
    EngineString m_AndroidGameId;
};
