#pragma once
#include <string>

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
};
} // namespace ios
