#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Texture;

// What the player loop, loading, resource loading and the texture-wide reloads ask of the Substance
// system, which turns procedural materials into the pixels of their textures. The system exists only
// once a procedural material was made; until then every call answers as an idle system would and does
// nothing. Main thread only.
class SubstanceSystemService
{
public:
    virtual ~SubstanceSystemService() = default;

    // The per-frame work: hand commands to the worker, apply its results, animate time-driven
    // materials unless suppressAnimation.
    virtual void Update(bool suppressAnimation) = 0;
    // True while links, computations or their uploads are under way.
    virtual bool IsBusy() = 0;
    // Runs updates until the system is idle.
    virtual void WaitForCompletion() = 0;
    // After the device textures were unloaded or re-uploaded: the procedural textures follow.
    virtual void ReloadProceduralMaterials(bool unload, bool reload) = 0;
    // Procedural textures are reloaded with their materials, never by the texture-wide passes.
    virtual bool IsProceduralTexture(const Texture& texture) = 0;
};

// Filled by the procedural module's unit.
inline void SetSubstanceSystemService(SubstanceSystemService* service)
{
    ModuleServiceSlot<SubstanceSystemService>::Set(service);
}
inline SubstanceSystemService* GetSubstanceSystemService()
{
    return ModuleServiceSlot<SubstanceSystemService>::Get();
}
