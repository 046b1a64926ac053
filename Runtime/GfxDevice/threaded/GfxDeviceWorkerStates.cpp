#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/ClientStateObject.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

namespace
{
// The creation reads the description from the handle's front and stores the result behind it.
template <class Desc, class State, class Create> void FillState(GfxCommandReader& reader, Create create)
{
    auto* handle = reader.Read<ClientStateObject<Desc, State>*>();
    if (reader.Failed())
        return;
    handle->real = create(handle->desc);
    reader.Publish();
}
} // namespace

void GfxDeviceWorker::ExecuteStateCommand(WorkerCommand command, GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    switch (command)
    {
    case WorkerCommand::CreateBlendState:
        FillState<BlendStateDesc, DeviceBlendState>(reader, [&](const BlendStateDesc& desc)
                                                    { return device.CreateBlendState(desc); });
        break;
    case WorkerCommand::CreateDepthState:
        FillState<DepthStateDesc, DeviceDepthState>(reader, [&](const DepthStateDesc& desc)
                                                    { return device.CreateDepthState(desc); });
        break;
    case WorkerCommand::CreateStencilState:
        FillState<StencilStateDesc, DeviceStencilState>(reader, [&](const StencilStateDesc& desc)
                                                        { return device.CreateStencilState(desc); });
        break;
    case WorkerCommand::CreateRasterState:
        FillState<RasterStateDesc, DeviceRasterState>(reader, [&](const RasterStateDesc& desc)
                                                      { return device.CreateRasterState(desc); });
        break;
    default:
        break;
    }
}
