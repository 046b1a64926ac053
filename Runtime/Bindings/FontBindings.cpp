#include "Runtime/Bindings/FontBindings.h"

#include <string_view>

#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/TextRenderingManagedTypeTable.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/TextRendering/Font.h"

namespace fontbindingdetail
{
TextRendering::Font& FontReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<TextRendering::Font>(&self);
}

void SendTextureRebuilt(TextRendering::Font& font)
{
    if (ScriptingManagerInstance() == nullptr)
        return;
    const ManagedMethodHandle method = GetTextRenderingManagedTypeTable().fontInvokeTextureRebuilt;
    if (!method)
        return;
    ManagedInvocation invocation(method);
    invocation.AddObject(GetOrCreateManagedWrapper(&font));
    invocation.contextInstanceID = font.GetInstanceID();
    ManagedObjectPtr raised = nullptr;
    invocation.Invoke(&raised);
}
} // namespace fontbindingdetail

using namespace fontbindingdetail;

pravix::Object* FontGetMaterial(pravix::Object* self)
{
    Material* material = FontReceiver(self).GetMaterial();
    return material != nullptr ? GetOrCreateManagedWrapper(material) : nullptr;
}

bool FontHasCharacter(pravix::Object* self, char16_t character)
{
    return FontReceiver(self).HasCharacter(character);
}

pravix::Array<pravix::Ref<pravix::String>>* FontGetFontNames(pravix::Object* self)
{
    const std::vector<std::string>& names = FontReceiver(self).GetFontNames();
    auto* result = pravix::Array<pravix::Ref<pravix::String>>::New(static_cast<int64_t>(names.size()));
    for (size_t i = 0; i < names.size(); i++)
        result->Data()[i] = pravix::String::FromUTF8(names[i].c_str(), names[i].size());
    return result;
}

void FontRequestCharactersInTexture(pravix::Object* self, pravix::String* characters, int32_t size, int32_t style)
{
    TextRendering::Font& font = FontReceiver(self);
    const std::u16string_view text =
        characters != nullptr ? std::u16string_view(characters->Chars(), static_cast<size_t>(characters->Length()))
                              : std::u16string_view();
    font.RequestCharactersInTexture(text, size, static_cast<FontStyle>(style));
}

bool FontGetCharacterInfo(pravix::Object* self, char16_t character, TessalyEngine::CharacterInfo* info, int32_t size,
                          int32_t style)
{
    CharacterInfo glyph;
    if (!FontReceiver(self).GetCharacterInfo(character, size, static_cast<FontStyle>(style), glyph))
        return false;
    info->index = glyph.index;
    // The font texture holds a glyph's top row first, at the native rectangle's y; the managed record's
    // bottom-left corner is (uv.x, uv.y), so its rectangle starts at the glyph's bottom row and runs up.
    info->uv = TessalyEngine::Rect(glyph.uv.x, glyph.uv.y + glyph.uv.height, glyph.uv.width, -glyph.uv.height);
    info->vert = TessalyEngine::Rect(glyph.vert.x, glyph.vert.y, glyph.vert.width, glyph.vert.height);
    info->width = glyph.width;
    info->size = glyph.size;
    info->style = static_cast<TessalyEngine::FontStyle>(glyph.style);
    info->flipped = glyph.flipped;
    return true;
}

bool FontGetDynamic(pravix::Object* self)
{
    return FontReceiver(self).IsDynamic();
}

int32_t FontGetFontSize(pravix::Object* self)
{
    return FontReceiver(self).GetFontSize();
}

void InstallFontTextureRebuiltCallback()
{
    TextRendering::Font::SetTextureRebuiltCallback(&SendTextureRebuilt);
}
