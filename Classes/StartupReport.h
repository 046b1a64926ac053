#pragma once

// Reports through the log what start-up has brought up, so a run shows exactly how far it got.
void ReportRuntimeCoreStartup();
void ReportStartupStoppedAfterRuntimeCore();
