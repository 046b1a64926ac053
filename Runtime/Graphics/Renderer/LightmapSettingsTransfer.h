#pragma once
#include <type_traits>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/RendererTransfer.h"

// The stored form of the realtime GI scene mapping's records. The renderer's instance id is stored as a
// reference to any object.

template <> struct SerializeTraits<EnlightenRendererInformation>
{
    static const char* GetTypeString() { return "EnlightenRendererInformation"; }
    template <class TransferFunction>
    static void Transfer(EnlightenRendererInformation& value, TransferFunction& transfer)
    {
        PPtr<Object> renderer(value.instanceID);
        transfer.Transfer(renderer, "renderer");
        value.instanceID = renderer.GetInstanceID();
        renderertransferdetail::StoredVector4 st{value.dynamicLightmapSTInSystem};
        transfer.Transfer(st, "dynamicLightmapSTInSystem");
        transfer.Transfer(value.systemId, "systemId");
        transfer.Transfer(value.instanceHash, "instanceHash");
    }
};

template <> struct SerializeTraits<EnlightenSystemInformation>
{
    static const char* GetTypeString() { return "EnlightenSystemInformation"; }
    template <class TransferFunction>
    static void Transfer(EnlightenSystemInformation& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.rendererIndex, "rendererIndex");
        transfer.Transfer(value.rendererSize, "rendererSize");
        transfer.Transfer(value.atlasIndex, "atlasIndex");
        transfer.Transfer(value.atlasOffsetX, "atlasOffsetX");
        transfer.Transfer(value.atlasOffsetY, "atlasOffsetY");
        transfer.Transfer(value.inputSystemHash, "inputSystemHash");
        transfer.Transfer(value.radiositySystemHash, "radiositySystemHash");
    }
};

template <> struct SerializeTraits<EnlightenSystemAtlasInformation>
{
    static const char* GetTypeString() { return "EnlightenSystemAtlasInformation"; }
    template <class TransferFunction>
    static void Transfer(EnlightenSystemAtlasInformation& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.atlasSize, "atlasSize");
        transfer.Transfer(value.atlasHash, "atlasHash");
        transfer.Transfer(value.firstSystemId, "firstSystemId");
    }
};

template <> struct SerializeTraits<EnlightenTerrainChunksInformation>
{
    static const char* GetTypeString() { return "EnlightenTerrainChunksInformation"; }
    template <class TransferFunction>
    static void Transfer(EnlightenTerrainChunksInformation& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.firstSystemId, "firstSystemId");
        transfer.Transfer(value.numChunksInX, "numChunksInX");
        transfer.Transfer(value.numChunksInY, "numChunksInY");
    }
};

template <> struct SerializeTraits<EnlightenSceneMapping>
{
    static const char* GetTypeString() { return "EnlightenSceneMapping"; }
    // The scene ranges are not stored; the renderer index is rebuilt after every read.
    template <class TransferFunction> static void Transfer(EnlightenSceneMapping& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.m_Renderers, "m_Renderers");
        transfer.Transfer(value.m_Systems, "m_Systems");
        transfer.Transfer(value.m_Probesets, "m_Probesets");
        transfer.Transfer(value.m_SystemAtlases, "m_SystemAtlases");
        transfer.Transfer(value.m_TerrainChunks, "m_TerrainChunks");
        if constexpr (kIsReadingTransfer<TransferFunction>)
            value.RebuildRendererIndex();
    }
};

// The same fields in every kind; a read works on a private copy of the shared data, which holds the mode.
template <class TransferFunction> void LightmapSettings::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kFieldVersion);
    if constexpr (kIsReadingTransfer<TransferFunction>)
        UnshareSharedData();
    transfer.Transfer(m_EnlightenSceneMapping, "m_EnlightenSceneMapping");
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_SharedData->m_LightmapsMode, "m_LightmapsMode");
    transfer.Align();
    transfer.Transfer(m_GISettings, "m_GISettings");
    transfer.Transfer(m_RuntimeCPUUsage, "m_RuntimeCPUUsage");
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        UpgradeStoredData(transfer);
}
