#include "Runtime/GI/Enlighten/HLRTManager.h"

#include <new>

#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"

Enlighten::UpdateManagerProperties HLRTManager::MakeProperties(HLRTThreadGroup* threadGroup)
{
    Enlighten::UpdateManagerProperties properties;
    properties.m_SolveType = 1;
    properties.m_IrradianceOutputFormat = 6;
    properties.m_CubemapOutputFormat = 6;
    properties.m_OutputFormatByteOrder = 1;
    properties.m_OutputCount = 4;
    properties.m_ThreadGroup = threadGroup;
    properties.m_WorkerThreadAffinity = -1;
    return properties;
}

HLRTManager* HLRTManager::Create(HLRTThreadGroup* threadGroup)
{
    void* memory = Geo::AlignedMalloc(sizeof(HLRTManager), alignof(HLRTManager));
    if (memory == nullptr)
    {
        if (threadGroup != nullptr)
            threadGroup->Release();
        return nullptr;
    }
    return new (memory) HLRTManager(MakeProperties(threadGroup));
}

void HLRTManager::Release()
{
    FlushCommands();
    StopWorker();
    this->~HLRTManager();
    Geo::AlignedFree(this);
}
