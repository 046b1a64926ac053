#include "Runtime/AssetBundles/AdvertisingIdProvider.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace advertisingidproviderdetail
{
AdvertisingIdSource s_Source;
AdvertisingIdProvider* s_Provider = nullptr;
InstallInformation* s_InstallInformation = nullptr;

template <class T> T* CreateRecord()
{
    void* memory = AllocateWithLabelOrExit(sizeof(T), alignof(T), kMemManager, __FILE__, __LINE__);
    return new (memory) T();
}

template <class T> void DestroyRecord(T*& record)
{
    if (record == nullptr)
        return;
    record->~T();
    FreeWithLabel(record, kMemManager);
    record = nullptr;
}
} // namespace advertisingidproviderdetail

void CreateAdvertisingIdRecords()
{
    using namespace advertisingidproviderdetail;
    if (s_Provider == nullptr)
        s_Provider = CreateRecord<AdvertisingIdProvider>();
    if (s_InstallInformation == nullptr)
        s_InstallInformation = CreateRecord<InstallInformation>();
}

void DestroyAdvertisingIdRecords()
{
    using namespace advertisingidproviderdetail;
    DestroyRecord(s_Provider);
    DestroyRecord(s_InstallInformation);
}

void SetAdvertisingIdSource(const AdvertisingIdSource& source)
{
    advertisingidproviderdetail::s_Source = source;
}

bool AdvertisingIdProvider::Request(AdvertisingIdListener* listener)
{
    using namespace advertisingidproviderdetail;
    {
        ScopedMutexLock lock(m_Mutex);
        m_Pending.push_back(listener);
    }
    const char* identifier = s_Source.identifier != nullptr ? s_Source.identifier() : nullptr;
    const bool tracking = s_Source.trackingEnabled != nullptr && s_Source.trackingEnabled();

    ScopedMutexLock lock(m_Mutex);
    m_Identifier = identifier != nullptr ? identifier : "";
    m_TrackingEnabled = tracking;
    for (AdvertisingIdListener* pending : m_Pending)
        pending->OnAdvertisingId(m_Identifier, m_TrackingEnabled, m_ExtraText);
    m_Pending.clear();
    return true;
}

AdvertisingIdProvider& GetAdvertisingIdProvider()
{
    CreateAdvertisingIdRecords();
    return *advertisingidproviderdetail::s_Provider;
}

InstallInformation& GetInstallInformation()
{
    CreateAdvertisingIdRecords();
    return *advertisingidproviderdetail::s_InstallInformation;
}
