#pragma once

// The engine's screen orientations, numbered as the shell's interface orientations; the engine names
// the two landscapes after the way the device was turned. Automatic rotation is only ever requested.
enum ScreenOrientation : int
{
    kScreenOrientationUnknown = 0,
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};
