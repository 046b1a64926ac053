#pragma once

// The graphics device's steps of the player loop's frame; each does nothing without a device. Main
// thread only.

// The per-frame housekeeping of a main device that does not do it after rendering: its async work is
// synced and its dynamic buffer moves to the next frame.
void DeviceFrameMaintenanceStep();
// The frame statistics restart early in the frame for a device that presents early, and at the frame's
// end for one that presents then.
void DeviceStatsResetEarlyStep();
void DeviceStatsResetStep();
