#pragma once
#include "Platform/iOS/UIKit/InterfaceOrientation.h"

namespace ios
{
// The device's physical orientation; the landscapes are named after the way the device was turned.
enum DeviceOrientation : int
{
    kDeviceOrientationUnknown = 0,
    kDeviceOrientationPortrait = 1,
    kDeviceOrientationPortraitUpsideDown = 2,
    kDeviceOrientationLandscapeLeft = 3,
    kDeviceOrientationLandscapeRight = 4,
    kDeviceOrientationFaceUp = 5,
    kDeviceOrientationFaceDown = 6,
};

// The interface orientation that keeps the content upright on a device so turned (it has the device
// orientation's number); unknown for face up, face down and unknown.
InterfaceOrientation InterfaceOrientationForDevice(DeviceOrientation orientation);

// Unknown at the start. Main thread only.
DeviceOrientation CurrentDeviceOrientation();
// Turns the device: posts "UIDeviceOrientationDidChangeNotification" while notifications are being
// generated, then lets the key window autorotate.
void SetDeviceOrientation(DeviceOrientation orientation);
void BeginGeneratingDeviceOrientationNotifications();
void EndGeneratingDeviceOrientationNotifications();
bool IsGeneratingDeviceOrientationNotifications();
} // namespace ios
