#pragma once
#include <cstdint>
#include <string_view>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class TextMeshGenerator;
struct TextLayoutSettings;

namespace TextRendering
{
class Font;

// What other modules ask of the text rendering module: laid-out text, kept in the module's cache while it
// is drawn, and positions within it. Reached through TextRenderingModuleInstance(), null when the module
// is absent. Main thread only.
class ITextRendering
{
public:
    virtual ~ITextRendering() = default;

    // The cached generator of the text in the font (null: the built-in "Arial.ttf") with the settings,
    // made when none matches; null when there is no font at all.
    virtual TextMeshGenerator* GetTextMeshGenerator(std::u16string_view text, Font* font,
                                                    const TextLayoutSettings& settings) = 0;
    // The cursor before the character in the rectangle the generator's box fills: the top of its line,
    // y down from the rectangle's top as GUI rectangles count.
    virtual Vector2f GetCursorPosition(const TextMeshGenerator& generator, const Rectf& rect,
                                       int32_t characterIndex) = 0;
    // The character whose cursor lies nearest the position on the line under it, in the same terms.
    virtual int32_t GetCursorIndex(const TextMeshGenerator& generator, const Rectf& rect, Vector2f position) = 0;
    virtual void FlushGenerators() = 0;
    // GetCharacterIndexAtOffset of the layout in the font's face (null: the built-in font); -1 when there
    // is no face.
    virtual int32_t GetCharacterIndexAtOffset(Font* font, std::u16string_view text, int32_t size, int32_t style,
                                              float offset) = 0;
};
} // namespace TextRendering

// The module's initialise callback fills the slot and its clean-up clears it.
inline TextRendering::ITextRendering* TextRenderingModuleInstance()
{
    return ModuleServiceSlot<TextRendering::ITextRendering>::Get();
}
inline void SetTextRenderingModuleInstance(TextRendering::ITextRendering* instance)
{
    ModuleServiceSlot<TextRendering::ITextRendering>::Set(instance);
}
