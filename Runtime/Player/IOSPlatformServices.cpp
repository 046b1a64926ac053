#include "Runtime/Player/IOSPlatformServices.h"

#include <cstring>

#include "Platform/iOS/Device.h"
#include "Platform/iOS/Folders.h"
#include "Platform/iOS/RandomUUID.h"
#include "Platform/iOS/UserDefaults.h"
#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/Core/Services/UUIDService.h"
#include "Runtime/Core/Services/UserDefaultsService.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/PlayerPrefs/PlayerPrefs.h"

namespace iosplatformservicesdetail
{
class IOSPlatformFolders : public PlatformFoldersService
{
public:
    const char* MainBundlePath() const override { return GetBundlePath(); }
    const char* DocumentsFolderPath() const override { return GetDocumentsPath(); }
    const char* LibraryFolderPath() const override { return GetLibraryPath(); }
    const char* CachesFolderPath() const override { return GetCachesPath(); }
    bool SetExcludedFromBackup(const char* path, bool exclude) override
    {
        return path != nullptr && ios::SetBackupExclusionAttribute(path, exclude);
    }
};

class IOSUserDefaults : public UserDefaultsService
{
public:
    EngineString LoadString(const char* key, const char* defaultValue) const override
    {
        const std::optional<ios::DefaultsValue> entry =
            ios::UserDefaults::Standard().ValueForKey(key != nullptr ? key : "");
        return entry && entry->IsString() ? EngineString(entry->text.c_str()) : EngineString(defaultValue);
    }

    bool StoreString(const char* key, const char* value) override
    {
        if (key == nullptr || value == nullptr || !IsValidUTF8(key, std::strlen(key)) ||
            !IsValidUTF8(value, std::strlen(value)))
            return false;
        ios::UserDefaults::Standard().SetString(key, value);
        return true;
    }
};

class IOSRandomUUID : public UUIDService
{
public:
    void GenerateRandomUUID(uint8_t (&uuid)[16]) const override { ios::CreateRandomUUID(uuid); }
};

IOSPlatformFolders s_Folders;
IOSRandomUUID s_RandomUUID;
IOSUserDefaults s_UserDefaults;
} // namespace iosplatformservicesdetail

void RegisterIOSPlatformServices()
{
    SetPlatformFoldersService(&iosplatformservicesdetail::s_Folders);
    SetUserDefaultsService(&iosplatformservicesdetail::s_UserDefaults);
    SetSystemProcessorCountProvider(GetProcessorCount);
    SetPhysicalMemoryMBProvider([] { return static_cast<int32_t>(ios::Device::PhysicalMemoryMB()); });
    SetDeviceGenerationProvider([] { return static_cast<uint32_t>(GetDeviceGeneration()); });
    SetUUIDService(&iosplatformservicesdetail::s_RandomUUID);
}
