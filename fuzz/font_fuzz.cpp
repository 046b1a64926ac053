// Opens mutated font files through FreeType as a font asset takes the data a bundle hands it, then
// renders text into its dynamic texture at several sizes and in every style, and looks the glyphs up
// again. Tables, glyph outlines and metrics come from the data: each font must be refused or render
// without touching memory outside what it allocated. Input: the font file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/TextRendering/Font.h"
#include "fuzz/FuzzLog.h"

namespace fontfuzz
{
// Latin, accents, a symbol, CJK and a character beyond the basic plane's surrogates.
constexpr std::u16string_view kText = u"Tessaly 0123 \u00e9\u00df\u20ac\u6f22 \U0001F600";
constexpr int32_t kSizes[] = {0, 7, 48};
constexpr FontStyle kStyles[] = {kStyleNormal, kStyleBold, kStyleItalic, kStyleBoldAndItalic};
} // namespace fontfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    StartLinkedModules();
    StartRegisteredClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fontfuzz;
    using TextRendering::Font;
    auto* font = static_cast<Font*>(Object::Produce(Font::GetStaticTypeRecord(), 0, kMemFont, kCreateObjectDefault));
    font->ResetToDefaults();
    font->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (font->SetFontData(data, size))
    {
        for (int32_t fontSize : kSizes)
        {
            for (FontStyle style : kStyles)
            {
                font->RequestCharactersInTexture(kText, fontSize, style);
                CharacterInfo info;
                for (char16_t character : kText)
                    font->GetCharacterInfo(character, fontSize, style, info);
            }
        }
    }
    Object::DestroyAndFree(font);
    return 0;
}
