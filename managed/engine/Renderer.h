#pragma once
#include <cstdint>

#include "managed/engine/Component.h"

namespace TessalyEngine
{
class Material;

// TessalyEngine.Renderer: the materials a component draws with and its place in the sorting layers.
class Renderer : public Component
{
    PRAVIX_OBJECT(Renderer, Component)
public:
    Renderer() = default;

    // This renderer's own copy of its first material, made on first use.
    Material* GetMaterial();
    Material* GetSharedMaterial();
    void SetSharedMaterial(Material* material);
    // Every slot's own copy.
    pravix::Array<pravix::Ref<Material>>* GetMaterials();
    // Raises "material array is null" for null.
    void SetSharedMaterials(pravix::Array<pravix::Ref<Material>>* materials);

    pravix::String* GetSortingLayerName();
    // A name that is no sorting layer sets "Default".
    void SetSortingLayerName(pravix::String* name);
    int32_t GetSortingLayerID();
    int32_t GetSortingOrder();
    // Kept as 16 bits: 40000 reads back as -25536.
    void SetSortingOrder(int32_t order);
};
} // namespace TessalyEngine
