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

void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    m_SRGBWrite = enable;
    EncodeSetSRGBWrite(enable);
}

void GfxDeviceClient::SetWireframe(bool wireframe)
{
    m_Wireframe = wireframe;
    EncodeSetWireframe(wireframe);
}

void GfxDeviceClient::SetViewport(const RectInt& rect)
{
    m_Viewport = rect;
    EncodeSetViewport(rect);
}

void GfxDeviceClient::SetScissorRect(const RectInt& rect)
{
    m_Scissor = rect;
    m_ScissorState = 1;
    EncodeSetScissorRect(rect);
}

void GfxDeviceClient::DisableScissor()
{
    m_ScissorState = 0;
    EncodeDisableScissor();
}
