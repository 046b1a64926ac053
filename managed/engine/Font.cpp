#include "managed/engine/Font.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Interlocked.h"
#include "managed/engine/InternalCalls/FontCalls.h"

ENGINE_VALUE_TYPE(CharacterInfo) {}
ENGINE_ENUM(FontStyle)
{
    c.Literal("Normal", TessalyEngine::kFontStyleNormal);
    c.Literal("Bold", TessalyEngine::kFontStyleBold);
    c.Literal("Italic", TessalyEngine::kFontStyleItalic);
    c.Literal("BoldAndItalic", TessalyEngine::kFontStyleBoldAndItalic);
}
ENGINE_CLASS(Font, TessalyEngine::Object)
{
    using TessalyEngine::Font;
    c.StaticField("textureRebuilt", &Font::textureRebuilt, pravix::kFieldPrivate);
}
ENGINE_CLASS_NAMED(TessalyEngine::Font::FontTextureRebuildCallback, TessalyEngine::FontTextureRebuildDelegate,
                   "TessalyEngine", "FontTextureRebuildCallback")
{
    c.DeclaringClass<TessalyEngine::Font>();
}

namespace TessalyEngine
{
Object* Font::GetMaterial()
{
    return static_cast<Object*>(InternalCalls::FontGetMaterial(this));
}

bool Font::HasCharacter(char16_t character)
{
    return InternalCalls::FontHasCharacter(this, character);
}

pravix::Array<pravix::Ref<pravix::String>>* Font::GetFontNames()
{
    return InternalCalls::FontGetFontNames(this);
}

void Font::RequestCharactersInTexture(pravix::String* characters, int32_t size, FontStyle style)
{
    InternalCalls::FontRequestCharactersInTexture(this, characters, size, style);
}

bool Font::GetCharacterInfo(char16_t character, CharacterInfo& info, int32_t size, FontStyle style)
{
    return InternalCalls::FontGetCharacterInfo(this, character, &info, size, style);
}

bool Font::GetDynamic()
{
    return InternalCalls::FontGetDynamic(this);
}

int32_t Font::GetFontSize()
{
    return InternalCalls::FontGetFontSize(this);
}

void Font::AddTextureRebuilt(TextureRebuiltAction* handler)
{
    TextureRebuiltAction* current = pravix::AtomicRead(textureRebuilt);
    while (true)
    {
        TextureRebuiltAction* found =
            pravix::CompareExchange(textureRebuilt, TextureRebuiltAction::Combine(current, handler), current);
        if (found == current)
            return;
        current = found;
    }
}

void Font::RemoveTextureRebuilt(TextureRebuiltAction* handler)
{
    TextureRebuiltAction* current = pravix::AtomicRead(textureRebuilt);
    while (true)
    {
        TextureRebuiltAction* found =
            pravix::CompareExchange(textureRebuilt, TextureRebuiltAction::Remove(current, handler), current);
        if (found == current)
            return;
        current = found;
    }
}

void Font::InvokeTextureRebuilt_Internal(Font* font)
{
    if (TextureRebuiltAction* handler = pravix::AtomicRead(textureRebuilt))
        handler->Invoke(font);
    if (FontTextureRebuildCallback* callback = pravix::Ref<Font>(font)->m_FontTextureRebuildCallback.Get())
        callback->Invoke();
}
} // namespace TessalyEngine
