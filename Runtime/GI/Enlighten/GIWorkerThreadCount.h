#pragma once

// The solver's worker threads for the processor count: the lightmap settings' runtime CPU usage (25 %
// without lightmap settings, clamped to 0-100 %) of the processors, at least one.
int GetGIWorkerThreadCount(int processorCount);
// The same for a given usage in percent.
int GetGIWorkerThreadCount(int processorCount, int cpuUsagePercent);
