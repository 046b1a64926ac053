#pragma once

// The display-link interval for a frames-per-second value: 1 below 1 fps, else the integer part of
// 60 / fps, at least 1.
int DisplayLinkFrameInterval(int framesPerSecond);
// Queued touches are let in between frames only at one refresh per frame on a multi-core device.
bool ShouldProcessTouchesBetweenFrames(int frameInterval, int processorCount);
// The target the display link starts from: a value of 0 or less counts as 30, one above 60 as 60.
int ClampedTargetFrameRate(int targetFrameRate);
