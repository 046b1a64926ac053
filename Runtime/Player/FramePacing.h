#pragma once

// The display-link interval for a frames-per-second value: 1 below 1 fps, else the integer part of
// 60 / fps, at least 1.
int DisplayLinkFrameInterval(int framesPerSecond);
