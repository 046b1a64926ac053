#pragma once
#include <cstdint>

#include "managed/engine/Color.h"
#include "managed/engine/Object.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector4.h"

namespace TessalyEngine
{
class Shader;
class Texture;

// TessalyEngine.Material: a shader with its property values, render queue and keywords. Properties are
// named by ids from Shader::PropertyToID; the by-name forms convert the name first. A vector property is
// stored as a colour.
class Material : public Object
{
    PRAVIX_OBJECT(Material, Object)
public:
    // Both raise System.NullReferenceException for a null or destroyed shader or source.
    explicit Material(Shader* shader);
    explicit Material(Material* source);

    // The error shader when the material has none.
    Shader* GetShader();
    void SetShader(Shader* shader);

    // (0, 0, 0, 0) for a property the material does not have.
    Color GetColor(int32_t nameID);
    Color GetColor(pravix::String* name);
    void SetColor(int32_t nameID, Color color);
    void SetColor(pravix::String* name, Color color);
    void SetVector(int32_t nameID, Vector4 vector);
    void SetVector(pravix::String* name, Vector4 vector);
    void SetFloat(int32_t nameID, float value);
    void SetFloat(pravix::String* name, float value);
    // The same as setting the integer as a float.
    void SetInt(pravix::String* name, int32_t value);
    Texture* GetTexture(int32_t nameID);
    Texture* GetTexture(pravix::String* name);
    void SetTexture(int32_t nameID, Texture* texture);
    void SetTexture(pravix::String* name, Texture* texture);
    // Each keeps the other half of the texture's scale and offset.
    void SetTextureOffset(pravix::String* name, Vector2 offset);
    void SetTextureScale(pravix::String* name, Vector2 scale);
    bool HasProperty(int32_t nameID);
    bool HasProperty(pravix::String* name);

    // The main colour and main texture properties.
    Color GetMainColor();
    void SetMainColor(Color color);
    Texture* GetMainTexture();
    void SetMainTexture(Texture* texture);
    void SetMainTextureOffset(Vector2 offset);
    void SetMainTextureScale(Vector2 scale);

    // The custom queue when set, else the shader's.
    int32_t GetRenderQueue();
    // Stored unchecked; a negative queue means the shader's.
    void SetRenderQueue(int32_t queue);

    // A null source is logged and changes nothing.
    void CopyPropertiesFromMaterial(Material* source);
    // A keyword the registry has no room for changes nothing.
    void EnableKeyword(pravix::String* keyword);
    void DisableKeyword(pravix::String* keyword);
    // The enabled keywords in byte order.
    pravix::Array<pravix::Ref<pravix::String>>* GetShaderKeywords();
};
} // namespace TessalyEngine
