#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/ClientStateObject.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"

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

bool GfxDeviceWorker::DecodeCreateBlendState(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    FillState<BlendStateDesc, DeviceBlendState>(reader, [&](const BlendStateDesc& desc)
                                                { return device.CreateBlendState(desc); });
    return true;
}

bool GfxDeviceWorker::DecodeCreateDepthState(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    FillState<DepthStateDesc, DeviceDepthState>(reader, [&](const DepthStateDesc& desc)
                                                { return device.CreateDepthState(desc); });
    return true;
}

bool GfxDeviceWorker::DecodeCreateStencilState(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    FillState<StencilStateDesc, DeviceStencilState>(reader, [&](const StencilStateDesc& desc)
                                                    { return device.CreateStencilState(desc); });
    return true;
}

bool GfxDeviceWorker::DecodeCreateRasterState(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    FillState<RasterStateDesc, DeviceRasterState>(reader, [&](const RasterStateDesc& desc)
                                                  { return device.CreateRasterState(desc); });
    return true;
}
