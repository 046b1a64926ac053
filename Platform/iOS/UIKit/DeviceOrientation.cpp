#include "Platform/iOS/UIKit/DeviceOrientation.h"

#include "Platform/iOS/NotificationCenter.h"
#include "Platform/iOS/UIKit/ViewController.h"

namespace ios
{
namespace
{
int g_DeviceOrientation = 0;
int g_GeneratingCount = 0;
} // namespace

int CurrentDeviceOrientation()
{
    return g_DeviceOrientation;
}

void SetDeviceOrientation(int orientation)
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
