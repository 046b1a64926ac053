#pragma once
#include <optional>
#include <string>

#include "Platform/iOS/PropertyList.h"

namespace ios
{
// The application bundle: the folder that holds "Data". The shell names it (its --bundle option);
// otherwise it is the folder of the running executable, as on the device.
class Bundle
{
public:
    static void SetMainBundlePath(const std::string& path);
    // Empty when no path is set and the executable's folder cannot be found.
    static std::string MainBundlePath();
    // Whether a bundle (a folder) exists at the path; framework bundles of the device are never here.
    static bool ExistsAtPath(const std::string& path);

    // The main bundle's info file: a property list whose dictionary holds the bundle's identity.
    static constexpr const char* kInfoFileName = "Info.plist";
    // A text entry of the info file's dictionary; nothing when the file, the entry or its text is missing.
    static std::optional<std::string> ObjectForInfoDictionaryKey(const char* key);
    // The info file's "CFBundleIdentifier"; empty when there is none.
    static std::string BundleIdentifier();
    // The main bundle's "embedded.mobileprovision" read as Latin-1, its property list part parsed;
    // nothing when there is no file or no readable dictionary in it. Builds for Linux carry none.
    static std::optional<PropertyListValue> ReadEmbeddedProvisioningProfile();
};
} // namespace ios
