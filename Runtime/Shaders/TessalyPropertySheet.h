#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2.h"

class ShaderPropertySheet;
class Texture;

// A saved texture: scale, offset and the texture's instance id (0 for none).
struct TessalyTexEnv
{
    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};
    int32_t m_Texture = 0;

    bool operator==(const TessalyTexEnv&) const = default;
};

// A material's saved property values by property name id, as its asset stores them (by name). The runtime
// sheet is built from these and never writes back, except that a build adds what the shader declares and
// these lack. Main thread.
class TessalyPropertySheet
{
public:
    static constexpr int kVersion = 2;

    using TexEnvMap = std::map<int32_t, TessalyTexEnv>;
    using FloatMap = std::map<int32_t, float>;
    using ColorMap = std::map<int32_t, ColorRGBAf>;

    // Saved values the sheet holds under the same name and kind are written into it; the rest stay saved.
    void ApplyToSheet(ShaderPropertySheet& sheet) const;
    // Adds the sheet's declared floats, colours and textures that are not saved yet; true when any was.
    bool AddMissingFromSheet(const ShaderPropertySheet& sheet);
    // Adds the other's entries that this lacks.
    void AddMissingFrom(const TessalyPropertySheet& other);
    void Clear();

    // Ordered by the property names' bytes, as they are written.
    std::vector<std::pair<int32_t, TessalyTexEnv>> GetSortedTexEnvs() const;
    std::vector<std::pair<int32_t, float>> GetSortedFloats() const;
    std::vector<std::pair<int32_t, ColorRGBAf>> GetSortedColors() const;

    static const char* GetTypeString() { return "TessalyPropertySheet"; }
    // Defined in MaterialTransfer.h.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;
};

// The texture a saved environment names; null for none, for an object that is gone or is no texture.
Texture* ResolveSavedTexture(int32_t instanceID);
