#include "Runtime/TextRendering/TextRenderingModule.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/ModuleCallbackRegistry.h"
#include "Runtime/GfxDevice/GraphicsCallbackLists.h"
#include "Runtime/TextRendering/BuiltinFont.h"
#include "Runtime/TextRendering/Font.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"
#include "Runtime/Time/TimeManager.h"

using TextRendering::Font;

namespace textrenderingmoduledetail
{
TextMeshGeneratorCache s_Generators;
TextRenderingModule* s_Module = nullptr;

int32_t CurrentFrame()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}

void FlushTextMeshGenerators()
{
    s_Generators.Flush();
}

// Every loaded font's texture starts over; the generators made with the old uvs go with the flush that
// follows in the other list.
void ResetDynamicFonts()
{
    dynamic_array<Object*> fonts(kMemTempAlloc);
    Object::FindObjectsOfType(Font::GetStaticTypeRecord(), fonts, false);
    for (Object* font : fonts)
        static_cast<Font*>(font)->ResetDynamicTexture();
}

// Where a generator's box sits in a GUI rectangle: its left edge at the rectangle's, its top at the
// rectangle's top, y counting down.
Vector2f BoxOrigin(const TextMeshGenerator& generator, const Rectf& rect)
{
    const TextLayoutSettings& settings = generator.GetSettings();
    return Vector2f(rect.x + settings.pivot.x * settings.extents.x,
                    rect.y + (1.0f - settings.pivot.y) * settings.extents.y);
}

void InitializeTextRenderingModule()
{
    void* memory = AllocateWithLabel(sizeof(TextRenderingModule), 16, kMemFont, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    s_Module = new (memory) TextRenderingModule();
    SetTextRenderingModuleInstance(s_Module);
    // The engine's list 8 holds the quality-settings change here; a scene load completing is list 0.
    EngineCallbacks::Get().didLoadScene.Register(&FlushTextMeshGenerators);
    GraphicsCallbackLists::Get().recreateDeviceResources.Register(&ResetDynamicFonts);
    GraphicsCallbackLists::Get().flushDependentCaches.Register(&FlushTextMeshGenerators);
}

void CleanupTextRenderingModule()
{
    if (s_Module == nullptr)
        return;
    EngineCallbacks::Get().didLoadScene.Unregister(&FlushTextMeshGenerators);
    GraphicsCallbackLists::Get().recreateDeviceResources.Unregister(&ResetDynamicFonts);
    GraphicsCallbackLists::Get().flushDependentCaches.Unregister(&FlushTextMeshGenerators);
    s_Module->~TextRenderingModule();
    FreeWithLabel(s_Module, kMemFont);
    s_Module = nullptr;
    SetTextRenderingModuleInstance(nullptr);
    s_Generators.Flush();
    TextRendering::DestroyBuiltinFont();
}

void RegisterTextRenderingClasses()
{
    Font::RegisterObjectClass();
}
} // namespace textrenderingmoduledetail

TextMeshGenerator* TextRenderingModule::GetTextMeshGenerator(std::u16string_view text, Font* font,
                                                             const TextLayoutSettings& settings)
{
    if (font == nullptr)
        font = TextRendering::GetBuiltinFont();
    if (font == nullptr)
        return nullptr;
    TextLayoutSettings resolved = settings;
    if (!font->IsDynamic() && (resolved.fontSize != 0 || resolved.style != kStyleNormal))
    {
        ReportMessage("Font size and style overrides are only supported for dynamic fonts.", 0, __FILE__, __LINE__,
                      kLogScriptingWarning, font->GetInstanceID());
        resolved.fontSize = 0;
        resolved.style = kStyleNormal;
    }
    if (resolved.fontSize == 0)
        resolved.fontSize = font->GetFontSize();
    return &textrenderingmoduledetail::s_Generators.Get(font->GetInstanceID(), font->GetFace(), text, resolved,
                                                        textrenderingmoduledetail::CurrentFrame());
}

Vector2f TextRenderingModule::GetCursorPosition(const TextMeshGenerator& generator, const Rectf& rect,
                                                int32_t characterIndex)
{
    const std::vector<TextCharacter>& characters = generator.GetLayout().characters;
    if (characters.empty())
        return Vector2f(rect.x, rect.y);
    const TextCharacter& character =
        characters[static_cast<size_t>(std::clamp(characterIndex, 0, static_cast<int32_t>(characters.size()) - 1))];
    const Vector2f origin = textrenderingmoduledetail::BoxOrigin(generator, rect);
    return Vector2f(origin.x + character.cursorPos.x, origin.y - character.cursorPos.y);
}

int32_t TextRenderingModule::GetCursorIndex(const TextMeshGenerator& generator, const Rectf& rect, Vector2f position)
{
    const TextLayout& layout = generator.GetLayout();
    if (layout.characters.empty() || layout.lines.empty())
        return 0;
    const Vector2f origin = textrenderingmoduledetail::BoxOrigin(generator, rect);
    const float x = position.x - origin.x;
    const float y = origin.y - position.y;
    // The line whose band holds the point; above the first line the first, below the last the last.
    size_t line = 0;
    while (line + 1 < layout.lines.size() &&
           y <= layout.lines[line].topY - static_cast<float>(layout.lines[line].height))
        ++line;
    const int32_t first = layout.lines[line].startCharIdx;
    const int32_t last = line + 1 < layout.lines.size() ? layout.lines[line + 1].startCharIdx - 1
                                                        : static_cast<int32_t>(layout.characters.size()) - 1;
    int32_t nearest = first;
    for (int32_t i = first; i <= last; ++i)
    {
        if (std::fabs(layout.characters[static_cast<size_t>(i)].cursorPos.x - x) <
            std::fabs(layout.characters[static_cast<size_t>(nearest)].cursorPos.x - x))
            nearest = i;
    }
    return nearest;
}

void TextRenderingModule::FlushGenerators()
{
    textrenderingmoduledetail::s_Generators.Flush();
}

int32_t TextRenderingModule::GetCharacterIndexAtOffset(Font* font, std::u16string_view text, int32_t size,
                                                       int32_t style, float offset)
{
    if (font == nullptr)
        font = TextRendering::GetBuiltinFont();
    if (font == nullptr || font->GetFace() == nullptr)
        return -1;
    return ::GetCharacterIndexAtOffset(*font->GetFace(), text, size, static_cast<FontStyle>(style), offset);
}

void RegisterTextRenderingModule()
{
    using namespace textrenderingmoduledetail;
    // The second initialise stage asks nothing of this module.
    ModuleCallbackRegistry::Global().Register(&InitializeTextRenderingModule, nullptr, &CleanupTextRenderingModule);
}

const TextMeshGeneratorCache& GetTextMeshGeneratorCache()
{
    return textrenderingmoduledetail::s_Generators;
}

void TrimTextMeshGenerators()
{
    using namespace textrenderingmoduledetail;
    if (s_Module != nullptr)
        s_Generators.Trim(CurrentFrame());
}

TESSALY_MODULE_REGISTRATION(tessaly_textrendering, &textrenderingmoduledetail::RegisterTextRenderingClasses, nullptr);
