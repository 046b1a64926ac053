#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/TextRendering/CharacterInfo.h"
#include "Runtime/TextRendering/DynamicFontTexture.h"
#include "Runtime/TextRendering/FontFace.h"
#include "Runtime/TextRendering/FontStyle.h"

class Material;
class Texture2D;

namespace TextRendering
{
// A font asset. With font data it is dynamic: its face renders the glyphs text asks for, at any size and
// style, into its dynamic texture, which it uploads to its alpha Texture2D; without data it renders
// nothing. Its stored form is the named object's alone. Main thread only.
class Font : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(Font)

public:
    static constexpr int32_t kClassID = 128;
    static constexpr int32_t kDefaultFontSize = 16;

    // Told of every rebuild of a dynamic font's texture, after which the uvs handed out for it are stale:
    // the managed "InvokeTextureRebuilt_Internal" once the font bindings fill it; null tells nobody.
    using TextureRebuiltCallback = void (*)(Font& font);
    static void SetTextureRebuiltCallback(TextureRebuiltCallback callback);
    static TextureRebuiltCallback GetTextureRebuiltCallback();

    Font(MemLabel label, ObjectCreationMode creationMode);
    ~Font() override;

    // Destroys the texture the font made for itself.
    void CleanupBeforeDestroy() override;

    // Opens the data as the font's face, which makes the font dynamic with an empty texture; false, after
    // FreeType's reason is logged, when the data is no font, and the font keeps what it had. A font
    // without names takes the face's family name.
    bool SetFontData(const uint8_t* data, size_t size);
    bool IsDynamic() const { return m_Face != nullptr; }
    const FontFace* GetFace() const { return m_Face.get(); }

    const std::vector<std::string>& GetFontNames() const { return m_FontNames; }
    void SetFontNames(std::vector<std::string> names) { m_FontNames = std::move(names); }
    int32_t GetFontSize() const { return m_FontSize; }
    void SetFontSize(int32_t size) { m_FontSize = size; }

    Material* GetMaterial() const;
    void SetMaterial(Material* material);
    // The alpha texture the dynamic glyphs are uploaded to; made by the font at its first upload when it
    // has none.
    Texture2D* GetTexture() const;
    void SetTexture(Texture2D* texture);

    bool HasCharacter(char16_t character) const;
    // Renders the characters the texture lacks at the size (0: the font's own) and style and uploads the
    // texture when it changed; a rebuild tells the rebuilt callback once. Nothing for a font without face.
    void RequestCharactersInTexture(std::u16string_view text, int32_t size, FontStyle style);
    // False, with `out` untouched, when the texture does not hold the character at that size and style.
    bool GetCharacterInfo(char16_t character, int32_t size, FontStyle style, CharacterInfo& out) const;

    // The dynamic-font reset: the texture starts over empty and is uploaded, and the rebuilt callback is
    // told, since every glyph must be asked for again.
    void ResetDynamicTexture();

private:
    void UploadTexture();
    void OnTextureRebuilt();
    void ReleaseOwnedTexture();

    std::vector<std::string> m_FontNames;
    int32_t m_FontSize = kDefaultFontSize;
    PPtr<Material> m_Material;
    PPtr<Texture2D> m_Texture;
    bool m_OwnsTexture = false;
    // The dynamic texture's change count at the last upload.
    uint32_t m_UploadedChangeCount = 0;
    std::unique_ptr<FontFace> m_Face;
    std::unique_ptr<DynamicFontTexture> m_DynamicTexture;
};
} // namespace TextRendering
