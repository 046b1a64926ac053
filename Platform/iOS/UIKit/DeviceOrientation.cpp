#include "Platform/iOS/UIKit/DeviceOrientation.h"

#include "Platform/iOS/NotificationCenter.h"
#include "Platform/iOS/UIKit/ViewController.h"

namespace ios
{
namespace
{
DeviceOrientation g_DeviceOrientation = kDeviceOrientationUnknown;
int g_GeneratingCount = 0;
} // namespace

InterfaceOrientation InterfaceOrientationForDevice(DeviceOrientation orientation)
{
    if (orientation < kDeviceOrientationPortrait || orientation > kDeviceOrientationLandscapeRight)
        return kInterfaceOrientationUnknown;
    return static_cast<InterfaceOrientation>(static_cast<int>(orientation));
}

DeviceOrientation CurrentDeviceOrientation()
{
    return g_DeviceOrientation;
}

void SetDeviceOrientation(DeviceOrientation orientation)
{
    if (orientation == g_DeviceOrientation)
        return;
    g_DeviceOrientation = orientation;
    if (g_GeneratingCount > 0)
        NotificationCenter::Default().Post({"UIDeviceOrientationDidChangeNotification", nullptr, {}});
    ViewController::AttemptRotationToDeviceOrientation();
}

// Begin and end nest, as on the device.
void BeginGeneratingDeviceOrientationNotifications()
{
    ++g_GeneratingCount;
}

void EndGeneratingDeviceOrientationNotifications()
{
    if (g_GeneratingCount > 0)
        --g_GeneratingCount;
}

bool IsGeneratingDeviceOrientationNotifications()
{
    return g_GeneratingCount > 0;
}
} // namespace ios
