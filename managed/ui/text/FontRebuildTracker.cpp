#include "managed/ui/text/FontRebuildTracker.h"

#include "managed/ui/text/Text.h"

namespace TessalyEngine::UI
{
namespace
{
using Tracked = pravix::Dictionary<pravix::Ref<Font>, pravix::Ref<FontRebuildTracker::TextSet>>;
} // namespace

void FontRebuildTracker::Track(Text* text)
{
    Font* font = pravix::Ref<Text>(text)->GetFont();
    if (!TessalyEngine::Object::IsAlive(font))
        return;
    if (!s_Tracked)
        s_Tracked = pravix::NewObject<Tracked>();
    pravix::Ref<TextSet> texts;
    if (!s_Tracked->TryGetValue(font, texts))
    {
        if (s_Tracked->Count() == 0)
        {
            if (!s_Handler)
                s_Handler = pravix::Cast<Font::TextureRebuiltAction>(
                    Font::TextureRebuiltAction::Create([](Font* rebuilt) { RebuildForFont(rebuilt); }));
            Font::AddTextureRebuilt(s_Handler);
        }
        texts = pravix::NewObject<TextSet>();
        s_Tracked->Add(font, texts);
    }
    texts->AddUnique(text);
}

void FontRebuildTracker::Untrack(Text* text)
{
    Font* font = pravix::Ref<Text>(text)->GetFont();
    if (!TessalyEngine::Object::IsAlive(font) || !s_Tracked)
        return;
    pravix::Ref<TextSet> texts;
    if (!s_Tracked->TryGetValue(font, texts))
        return;
    texts->Remove(text);
    if (texts->Count() > 0)
        return;
    s_Tracked->Remove(font);
    if (s_Tracked->Count() == 0)
        Font::RemoveTextureRebuilt(s_Handler);
}

void FontRebuildTracker::RebuildForFont(Font* font)
{
    pravix::Ref<TextSet> texts;
    if (!s_Tracked || !s_Tracked->TryGetValue(font, texts))
        return;
    for (int32_t i = 0; i < texts->Count(); i++)
        texts->Get(i)->OnFontTextureRebuilt();
}
} // namespace TessalyEngine::UI
