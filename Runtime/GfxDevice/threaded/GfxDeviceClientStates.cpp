#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

// The render thread fills the handle's concrete state before any later command that names it.
template <class Desc, class State>
const State* GfxDeviceClient::CreateState(StateCache<Desc, State>& cache, const Desc& desc, WorkerCommand command)
{
    auto [entry, added] = cache.try_emplace(desc);
    ClientStateObject<Desc, State>& handle = entry->second;
    if (added)
    {
        handle.desc = desc;
        WriteCommand(command);
        m_Writer.Write(&handle);
        m_Writer.Publish();
    }
    return &handle;
}

const DeviceBlendState* GfxDeviceClient::CreateBlendState(const BlendStateDesc& desc)
{
    return CreateState(m_BlendStates, desc, WorkerCommand::CreateBlendState);
}

const DeviceDepthState* GfxDeviceClient::CreateDepthState(const DepthStateDesc& desc)
{
    return CreateState(m_DepthStates, desc, WorkerCommand::CreateDepthState);
}

const DeviceStencilState* GfxDeviceClient::CreateStencilState(const StencilStateDesc& desc)
{
    return CreateState(m_StencilStates, desc, WorkerCommand::CreateStencilState);
}

const DeviceRasterState* GfxDeviceClient::CreateRasterState(const RasterStateDesc& desc)
{
    return CreateState(m_RasterStates, desc, WorkerCommand::CreateRasterState);
}

void GfxDeviceClient::SetBlendState(const DeviceBlendState* state)
{
    WriteCommand(WorkerCommand::SetBlendState);
    m_Writer.Write(state);
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state)
{
    WriteCommand(WorkerCommand::SetRasterState);
    m_Writer.Write(state);
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state)
{
    WriteCommand(WorkerCommand::SetDepthState);
    m_Writer.Write(state);
}

void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int32_t stencilRef)
{
    WriteCommand(WorkerCommand::SetStencilState);
    m_Writer.Write(state);
    m_Writer.Write(stencilRef);
}

void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    m_SRGBWrite = enable;
    WriteCommand(WorkerCommand::SetSRGBWrite);
    m_Writer.Write(static_cast<uint32_t>(enable));
}

void GfxDeviceClient::SetWireframe(bool wireframe)
{
    m_Wireframe = wireframe;
    WriteCommand(WorkerCommand::SetWireframe);
    m_Writer.Write(static_cast<uint32_t>(wireframe));
}

void GfxDeviceClient::SetViewport(const RectInt& rect)
{
    m_Viewport = rect;
    WriteCommand(WorkerCommand::SetViewport);
    m_Writer.Write(rect);
}

void GfxDeviceClient::SetScissorRect(const RectInt& rect)
{
    m_Scissor = rect;
    m_ScissorState = 1;
    WriteCommand(WorkerCommand::SetScissorRect);
    m_Writer.Write(rect);
}

void GfxDeviceClient::DisableScissor()
{
    m_ScissorState = 0;
    WriteCommand(WorkerCommand::DisableScissor);
}
