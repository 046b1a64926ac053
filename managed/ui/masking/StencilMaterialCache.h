#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/Material.h"

namespace TessalyEngine::UI
{
// The stencil properties of "UI/Default" (content/Shaders/UI-Default.shader.json), which the cache sets on
// its copies; the shader's pass reads its stencil state and colour write mask from them.
namespace StencilProperties
{
inline constexpr const char* kReference = "_StencilRef";
inline constexpr const char* kOperation = "_StencilOperation";
inline constexpr const char* kCompareFunction = "_StencilCompare";
inline constexpr const char* kReadMask = "_StencilReadMask";
inline constexpr const char* kWriteMask = "_StencilWriteMask";
inline constexpr const char* kColorWriteMask = "_ColorWriteMask";
// 1 while the alpha-clip keyword is on: pixels without coverage write no stencil.
inline constexpr const char* kAlphaClip = "_UseAlphaClip";
inline constexpr const char* kAlphaClipKeyword = "UI_ALPHA_CLIP";
} // namespace StencilProperties

// Stencil values as the engine's material stencil settings take them.
enum StencilOperation : int32_t
{
    kStencilKeep = 0,
    kStencilZero = 1,
    kStencilReplace = 2,
};
enum StencilCompare : int32_t
{
    kStencilCompareEqual = 3,
    kStencilCompareAlways = 8,
};
inline constexpr int32_t kColorWriteAll = 15;

// One shared copy of a base material with stencil settings.
class StencilMaterialEntry : public pravix::Object
{
    PRAVIX_OBJECT(StencilMaterialEntry, pravix::Object)
public:
    StencilMaterialEntry() = default;

    PRAVIX_FIELD(baseMaterial, pravix::kFieldPublic, pravix::Ref<Material>);
    PRAVIX_FIELD(customMaterial, pravix::kFieldPublic, pravix::Ref<Material>);
    PRAVIX_FIELD(useCount, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(stencilRef, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(stencilOperation, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(compareFunction, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(readMask, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(writeMask, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(alphaClip, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(colorWriteMask, pravix::kFieldPublic, int32_t) = 0;
};

// Copies of materials with stencil settings, shared by reference count: one per (base, reference,
// operation, compare function, read mask, write mask, colour write mask). A linear list, since only a
// handful of keys live at a time. Main thread.
class StencilMaterialCache
{
public:
    StencilMaterialCache() = delete;
    using EntryList = pravix::List<pravix::Ref<StencilMaterialEntry>>;

    // Read and write masks 255.
    static Material* Add(Material* base, int32_t reference, int32_t operation, int32_t compareFunction,
                         int32_t colorWriteMask);
    // The base itself when it needs no stencil (reference 0 with every colour), is missing, or lacks a
    // stencil property (with a warning naming both).
    static Material* Add(Material* base, int32_t reference, int32_t operation, int32_t compareFunction,
                         int32_t colorWriteMask, int32_t readMask, int32_t writeMask);
    // Gives up one use of a copy; the last use destroys it. Nothing for a material the cache does not hold.
    static void Remove(Material* customMaterial);
    static EntryList* GetEntries();

private:
    static inline pravix::Ref<EntryList> s_Entries;
};
} // namespace TessalyEngine::UI
