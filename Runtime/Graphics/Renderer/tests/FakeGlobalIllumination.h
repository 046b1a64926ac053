#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Graphics/Renderer/GlobalIlluminationInterface.h"

// Records what the renderers and the lightmap settings tell the global illumination module.
class FakeGlobalIllumination : public GlobalIlluminationInterface
{
public:
    FakeGlobalIllumination() { SetGlobalIlluminationInterface(this); }
    ~FakeGlobalIllumination() override { SetGlobalIlluminationInterface(nullptr); }
    void UpdateRendererEmission(Renderer& renderer, const ColorRGBAf& emission) override
    {
        updates.emplace_back(&renderer, emission);
    }
    void SceneLoaded(int32_t sceneHandle) override { loadedScenes.push_back(sceneHandle); }
    void RealtimeSystemsChanged() override { systemChanges++; }
    bool AreSystemsUpToDate() const override { return true; }

    std::vector<std::pair<Renderer*, ColorRGBAf>> updates;
    std::vector<int32_t> loadedScenes;
    int systemChanges = 0;
};
