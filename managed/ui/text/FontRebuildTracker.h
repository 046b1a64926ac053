#pragma once
#include "Platform/Pravix/Dictionary.h"
#include "managed/engine/Font.h"
#include "managed/ui/collections/UiIndexedSet.h"

namespace TessalyEngine::UI
{
class Text;

// The texts drawn with each font, refreshed when the engine rebuilds that font's glyph texture. The
// handler is subscribed exactly while some font has texts. Main thread.
class FontRebuildTracker
{
public:
    FontRebuildTracker() = delete;
    using TextSet = UiIndexedSet<pravix::Ref<Text>>;

    // NullReferenceException for no text; a text without a font is not tracked.
    static void Track(Text* text);
    static void Untrack(Text* text);
    static void RebuildForFont(Font* font);

private:
    static inline pravix::Ref<pravix::Dictionary<pravix::Ref<Font>, pravix::Ref<TextSet>>> s_Tracked;
    static inline pravix::Ref<Font::TextureRebuiltAction> s_Handler;
};
} // namespace TessalyEngine::UI
