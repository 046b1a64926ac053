#pragma once
#include <cstddef>
#include <cstring>

#include "Runtime/GfxDevice/RenderStateDescs.h"

// The handle the client hands out for a state description: its own copy of the description, then the
// concrete device's state object, which the render thread fills in when it replays the creation. The
// render thread passes the handle itself as the description, so the description must come first.
template <class Desc, class State> struct ClientStateObject : State
{
    Desc desc;
    const State* real = nullptr;
};

using ClientBlendState = ClientStateObject<BlendStateDesc, DeviceBlendState>;
using ClientDepthState = ClientStateObject<DepthStateDesc, DeviceDepthState>;
using ClientStencilState = ClientStateObject<StencilStateDesc, DeviceStencilState>;
using ClientRasterState = ClientStateObject<RasterStateDesc, DeviceRasterState>;

static_assert(offsetof(ClientBlendState, desc) == 0 && offsetof(ClientBlendState, real) == 72);
static_assert(offsetof(ClientDepthState, desc) == 0 && offsetof(ClientDepthState, real) == 8);
static_assert(offsetof(ClientStencilState, desc) == 0 && offsetof(ClientStencilState, real) == 16);
static_assert(offsetof(ClientRasterState, desc) == 0 && offsetof(ClientRasterState, real) == 16);

// Descriptions are built value-initialised, so their bytes order them.
template <class Desc> struct StateDescLess
{
    bool operator()(const Desc& a, const Desc& b) const { return std::memcmp(&a, &b, sizeof(Desc)) < 0; }
};

// The concrete object behind a handle; null stays null.
template <class Desc, class State> const State* RealState(const State* handle)
{
    return handle != nullptr ? static_cast<const ClientStateObject<Desc, State>*>(handle)->real : nullptr;
}
