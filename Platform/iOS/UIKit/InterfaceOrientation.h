#pragma once

namespace ios
{
// The orientations the interface is shown in. An orientation's number is its bit in an orientation
// mask, and the engine numbers its screen orientations the same way.
enum InterfaceOrientation : int
{
    kInterfaceOrientationUnknown = 0,
    kInterfaceOrientationPortrait = 1,
    kInterfaceOrientationPortraitUpsideDown = 2,
    kInterfaceOrientationLandscapeRight = 3,
    kInterfaceOrientationLandscapeLeft = 4,
};

constexpr unsigned InterfaceOrientationBit(InterfaceOrientation orientation)
{
    return 1u << orientation;
}

constexpr bool IsLandscape(InterfaceOrientation orientation)
{
    return orientation == kInterfaceOrientationLandscapeRight || orientation == kInterfaceOrientationLandscapeLeft;
}
} // namespace ios
