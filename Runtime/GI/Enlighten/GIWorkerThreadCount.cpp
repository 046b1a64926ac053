#include "Runtime/GI/Enlighten/GIWorkerThreadCount.h"

#include <algorithm>

#include "Runtime/Graphics/Renderer/LightmapSettings.h"

namespace
{
constexpr int kUsageWithoutLightmapSettings = 25;
}

int GetGIWorkerThreadCount(int processorCount)
{
    const LightmapSettings* settings = LightmapSettingsInstance();
    return GetGIWorkerThreadCount(processorCount,
                                  settings != nullptr ? settings->m_RuntimeCPUUsage : kUsageWithoutLightmapSettings);
}

int GetGIWorkerThreadCount(int processorCount, int cpuUsagePercent)
{
    const float share = std::clamp(float(cpuUsagePercent) / 100.0f, 0.0f, 1.0f);
    const int count = std::min(int(share * float(processorCount)), processorCount);
    return count < 2 ? 1 : count;
}
