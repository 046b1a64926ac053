#pragma once

namespace ios
{
// The device's physical orientation: 1-4 as the interface orientations, 5 face up, 6 face down,
// 0 unknown (the start). Main thread only.
int CurrentDeviceOrientation();
// Turns the device: posts "UIDeviceOrientationDidChangeNotification" while notifications are being
// generated, then lets the key window autorotate.
void SetDeviceOrientation(int orientation);
void BeginGeneratingDeviceOrientationNotifications();
void EndGeneratingDeviceOrientationNotifications();
bool IsGeneratingDeviceOrientationNotifications();
} // namespace ios
