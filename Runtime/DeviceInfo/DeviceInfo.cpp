#include "Runtime/DeviceInfo/DeviceInfo.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/iOS/Bundle.h"
#include "Platform/iOS/Device.h"
#include "Platform/iOS/Folders.h"

namespace deviceinfodetail
{
// One cached answer: a private copy made once, or null while the system gave no text. The query runs
// unlocked (one answer may be made from another); when two threads race, the first copy stays.
struct CachedText
{
    std::atomic<const char*> text{nullptr};

    template <class Query> const char* Get(Query query)
    {
        const char* cached = text.load(std::memory_order_acquire);
        if (cached != nullptr)
            return cached;
        const std::string answer = query();
        if (answer.empty())
            return nullptr;
        char* copy = strdup(answer.c_str());
        if (copy == nullptr || text.compare_exchange_strong(cached, copy, std::memory_order_acq_rel))
            return copy;
        std::free(copy);
        return cached;
    }
};

// What the system answers once for the whole run.
struct DeviceAnswers
{
    CachedText bundlePath;
    CachedText documentsPath;
    CachedText libraryPath;
    CachedText cachesPath;
    CachedText vendorIdentifier;
    CachedText deviceUniqueIdentifier;
    CachedText deviceName;
    CachedText systemName;
    CachedText systemVersion;
    CachedText deviceModel;
    CachedText preferredLanguage;
    std::atomic<int> processorCount{-1};
    std::atomic<unsigned> deviceGeneration{0};
    std::atomic<bool> screenDPIKnown{false};
    std::atomic<float> screenDPI{-1.0f};
    std::once_flag fontOrderOnce;
    const char* fontOrder[4] = {"Hiragino Kaku Gothic ProN", "Heiti TC", "Heiti SC", "Apple SD Gothic Neo"};
};

DeviceAnswers s_Answers;
const char* const kKoreanFontOrder[4] = {"Apple SD Gothic Neo", "Hiragino Kaku Gothic ProN", "Heiti TC", "Heiti SC"};
const char* const kChineseFontOrder[4] = {"Heiti TC", "Heiti SC", "Hiragino Kaku Gothic ProN", "Apple SD Gothic Neo"};

bool s_MotionSensorStartup = false;
bool s_PreciseTouch = true;

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The decimal number after the comma of a model identifier; -1 when there is none.
int MinorNumber(const char* model)
{
    const char* comma = std::strchr(model, ',');
    if (comma == nullptr || comma[1] < '0' || comma[1] > '9')
        return -1;
    return std::atoi(comma + 1);
}
} // namespace deviceinfodetail

const char* GetBundlePath()
{
    return deviceinfodetail::s_Answers.bundlePath.Get([] { return ios::Bundle::MainBundlePath(); });
}

const char* GetDocumentsPath()
{
    return deviceinfodetail::s_Answers.documentsPath.Get(
        [] { return ios::SearchPathForDirectory(ios::SearchPathDirectory::kDocuments); });
}

const char* GetLibraryPath()
{
    return deviceinfodetail::s_Answers.libraryPath.Get(
        [] { return ios::SearchPathForDirectory(ios::SearchPathDirectory::kLibrary); });
}

const char* GetCachesPath()
{
    return deviceinfodetail::s_Answers.cachesPath.Get(
        [] { return ios::SearchPathForDirectory(ios::SearchPathDirectory::kCaches); });
}

const char* const* CJKFontOrderForLanguage(const char* language)
{
    if (language == nullptr)
        return nullptr;
    if (std::strncmp(language, "ko", 2) == 0)
        return deviceinfodetail::kKoreanFontOrder;
    if (std::strncmp(language, "zh", 2) == 0)
        return deviceinfodetail::kChineseFontOrder;
    return nullptr;
}

const char* const* PreferredCJKFontNames()
{
    std::call_once(deviceinfodetail::s_Answers.fontOrderOnce,
                   []
                   {
                       if (const char* const* order = CJKFontOrderForLanguage(GetPreferredLanguage()))
                           std::memcpy(deviceinfodetail::s_Answers.fontOrder, order,
                                       sizeof(deviceinfodetail::s_Answers.fontOrder));
                   });
    return deviceinfodetail::s_Answers.fontOrder;
}

void ApplyShellStartupOptions()
{
    deviceinfodetail::s_MotionSensorStartup = true;
    deviceinfodetail::s_PreciseTouch = false;
}

bool IsMotionSensorStartupEnabled()
{
    return deviceinfodetail::s_MotionSensorStartup;
}

bool IsPreciseTouchEnabled()
{
    return deviceinfodetail::s_PreciseTouch;
}

// This platform has no advertising framework: no identifier, and tracking is off.
const char* GetAdvertisingIdentifier()
{
    return nullptr;
}

bool IsAdvertisingTrackingEnabled()
{
    return false;
}

const char* GetVendorIdentifier()
{
    return deviceinfodetail::s_Answers.vendorIdentifier.Get([] { return ios::Device::IdentifierForVendor(); });
}

const char* GetDeviceUniqueIdentifier()
{
    return deviceinfodetail::s_Answers.deviceUniqueIdentifier.Get(
        []
        {
            const char* vendor = GetVendorIdentifier();
            return vendor != nullptr ? std::string(vendor) : std::string();
        });
}

const char* GetDeviceName()
{
    return deviceinfodetail::s_Answers.deviceName.Get([] { return ios::Device::Name(); });
}

const char* GetSystemName()
{
    return deviceinfodetail::s_Answers.systemName.Get([] { return ios::Device::SystemName(); });
}

const char* GetSystemVersion()
{
    return deviceinfodetail::s_Answers.systemVersion.Get([] { return ios::Device::SystemVersion(); });
}

const char* GetDeviceModel()
{
    return deviceinfodetail::s_Answers.deviceModel.Get([] { return ios::Device::ModelIdentifier(); });
}

int GetProcessorCount()
{
    int count = deviceinfodetail::s_Answers.processorCount.load();
    while (count <= 0)
    {
        count = ios::Device::ProcessorCount();
        deviceinfodetail::s_Answers.processorCount.store(count);
    }
    return count;
}

const char* GetPreferredLanguage()
{
    return deviceinfodetail::s_Answers.preferredLanguage.Get(
        []
        {
            const std::vector<std::string> languages = ios::Device::PreferredLanguages();
            return languages.empty() ? std::string() : languages[0];
        });
}

unsigned DeviceGenerationFromModel(const char* model)
{
    using deviceinfodetail::StartsWith;
    if (model == nullptr)
        return 0;
    const int n = deviceinfodetail::MinorNumber(model);
    if (std::strcmp(model, "iPhone2,1") == 0)
        return 3;
    if (StartsWith(model, "iPhone3,"))
        return 8;
    if (StartsWith(model, "iPhone4,"))
        return 11;
    if (StartsWith(model, "iPhone5,"))
        return n <= 2 ? 13 : 17;
    if (StartsWith(model, "iPhone6,"))
        return 18;
    if (StartsWith(model, "iPhone7,2"))
        return 21;
    if (StartsWith(model, "iPhone7,1"))
        return 22;
    if (StartsWith(model, "iPhone8,1"))
        return 25;
    if (StartsWith(model, "iPhone8,2"))
        return 26;
    if (StartsWith(model, "iPhone8,4"))
        return 29;
    if (StartsWith(model, "iPhone9,1") || StartsWith(model, "iPhone9,3"))
        return 31;
    if (StartsWith(model, "iPhone9,2") || StartsWith(model, "iPhone9,4"))
        return 32;
    if (std::strcmp(model, "iPod4,1") == 0)
        return 9;
    if (StartsWith(model, "iPod5,"))
        return 14;
    if (StartsWith(model, "iPod7,"))
        return 33;
    if (StartsWith(model, "iPad2,"))
        return n <= 4 ? 10 : 15;
    if (StartsWith(model, "iPad3,"))
        return n <= 3 ? 12 : 16;
    if (StartsWith(model, "iPad4,"))
        return n < 4 ? 19 : n <= 6 ? 20 : 23;
    if (StartsWith(model, "iPad5,") && (n == 1 || n == 2))
        return 28;
    if (StartsWith(model, "iPad5,") && n >= 3)
        return 24;
    if (StartsWith(model, "iPad6,") && (n == 7 || n == 8))
        return 27;
    if (StartsWith(model, "iPad6,") && (n == 3 || n == 4))
        return 30;
    if (StartsWith(model, "iPhone"))
        return 10001;
    if (StartsWith(model, "iPad"))
        return 10002;
    if (StartsWith(model, "iPod"))
        return 10003;
    return 0;
}

float ScreenDPIForGeneration(unsigned generation)
{
    switch (generation)
    {
    case 3:
    case 15:
        return 163.0f;
    case 10:
        return 132.0f;
    case 12:
    case 16:
    case 19:
    case 24:
    case 27:
    case 30:
    case 10002:
        return 264.0f;
    case 22:
    case 26:
    case 32:
        return 401.0f;
    case 10001:
    case 10003:
        return 326.0f;
    default:
        return generation >= 8 && generation <= 33 ? 326.0f : 0.0f;
    }
}

unsigned GetDeviceGeneration()
{
    unsigned generation = deviceinfodetail::s_Answers.deviceGeneration.load();
    if (generation == 0)
    {
        generation = DeviceGenerationFromModel(GetDeviceModel());
        deviceinfodetail::s_Answers.deviceGeneration.store(generation);
    }
    return generation;
}

bool IsStylusCapableDevice()
{
    const unsigned generation = GetDeviceGeneration();
    return generation == 30 || generation == 27;
}

float GetScreenDPI()
{
    if (!deviceinfodetail::s_Answers.screenDPIKnown.load())
    {
        deviceinfodetail::s_Answers.screenDPI.store(ScreenDPIForGeneration(GetDeviceGeneration()));
        deviceinfodetail::s_Answers.screenDPIKnown.store(true);
    }
    return deviceinfodetail::s_Answers.screenDPI.load();
}
