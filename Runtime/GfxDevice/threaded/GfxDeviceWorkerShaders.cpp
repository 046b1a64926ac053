#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"

bool GfxDeviceWorker::EnqueueProgramRequest(ProgramRequest* request)
{
    ScopedMutexLock lock(m_RequestLock);
    if (m_RequestsClosed)
        return false;
    m_Requests.push_back(request);
    return true;
}

void GfxDeviceWorker::CreatePendingPrograms()
{
    std::vector<ProgramRequest*> requests;
    {
        ScopedMutexLock lock(m_RequestLock);
        requests.swap(m_Requests);
    }
    for (ProgramRequest* request : requests)
    {
        const GpuProgramSource source{request->source.data(), request->source.size()};
        request->result = m_RealDevice->CreateGpuProgram(request->type, source, *request->output);
        request->done.Signal();
    }
}

bool GfxDeviceWorker::DecodeCreateGpuPrograms(GfxCommandReader& /*reader*/)
{
    CreatePendingPrograms();
    return true;
}

void GfxDeviceWorker::ExecuteSetShaders(GfxCommandReader& reader)
{
    const ShaderStagesArgs args = reader.Read<ShaderStagesArgs>();
    const uint8_t* values[kShaderStageCount] = {};
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        if (args.programs[stage] == nullptr)
            continue;
        const uint32_t size = reader.Read<uint32_t>();
        const auto* inPlace = static_cast<const uint8_t*>(reader.ReadInline(size));
        if (reader.Failed())
            return;
        // A later stage's read may wait for the client and give the ring back up to here, so each
        // stage's values are kept off the ring until the device has taken them.
        std::vector<uint8_t>& kept = m_StageValues[stage];
        kept.assign(inPlace, inPlace + size);
        values[stage] = size != 0 ? kept.data() : inPlace;
    }
    if (m_RealDevice->IsThreadable())
        static_cast<GfxThreadableDevice*>(m_RealDevice)->SetShadersThreadable(args.programs, args.parameters, values);
}

bool GfxDeviceWorker::DecodeSetShadersThreadable(GfxCommandReader& reader)
{
    ExecuteSetShaders(reader);
    return true;
}
