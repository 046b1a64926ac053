#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
namespace DialogueScriptText
{
inline pravix::String* DialogueTableName()
{
    return pravix::Literal<"Dialogue">();
}
// A line key: prefix, slot index, separator, slot name, line separator, line number from 1.
inline pravix::String* ScriptKeyPrefix()
{
    return pravix::Literal<"dialogue">();
}
inline pravix::String* ScriptKeySeparator()
{
    return pravix::Literal<"_">();
}
inline pravix::String* ScriptLineSeparator()
{
    return pravix::Literal<"_line">();
}
// Languages no player reads the game in, which keep each line's data columns.
inline pravix::String* PortraitKindColumn()
{
    return pravix::Literal<"af">();
}
inline pravix::String* PortraitParameterColumn()
{
    return pravix::Literal<"ar">();
}
inline pravix::String* BackgroundColumn()
{
    return pravix::Literal<"be">();
}
inline pravix::String* EffectColumn()
{
    return pravix::Literal<"bg">();
}
inline pravix::String* NoneText()
{
    return pravix::Literal<"none">();
}
inline pravix::String* PortraitKindMember()
{
    return pravix::Literal<"member">();
}
inline pravix::String* PortraitKindNamed()
{
    return pravix::Literal<"named">();
}
inline pravix::String* PortraitKindFixedA()
{
    return pravix::Literal<"guide">();
}
inline pravix::String* PortraitKindFixedB()
{
    return pravix::Literal<"stranger">();
}
inline pravix::String* PortraitKindNamedB()
{
    return pravix::Literal<"villager">();
}
// A member parameter holding this marker names its member from the sixth character on.
inline pravix::String* MemberNameMarker()
{
    return pravix::Literal<"name:">();
}
inline pravix::String* MemberPortraitPrefix()
{
    return pravix::Literal<"portrait_member_">();
}
inline pravix::String* MemberPortraitSprite()
{
    return pravix::Literal<"portrait_member">();
}
inline pravix::String* NamedPortraitPrefix()
{
    return pravix::Literal<"portrait_">();
}
inline pravix::String* NamedPortraitPrefixB()
{
    return pravix::Literal<"portrait_villager_">();
}
inline pravix::String* FixedPortraitSpriteA()
{
    return pravix::Literal<"portrait_guide">();
}
inline pravix::String* FixedPortraitSpriteB()
{
    return pravix::Literal<"portrait_stranger">();
}
inline pravix::String* EffectPrefabFolder()
{
    return pravix::Literal<"DialogueEffects/">();
}
inline pravix::String* EffectStartMessage()
{
    return pravix::Literal<"StartScene">();
}
} // namespace DialogueScriptText

// One dialogue as the loader reads it: entry i of every list describes line i.
class DialogueScript : public pravix::Object
{
    PRAVIX_OBJECT(DialogueScript, pravix::Object)
public:
    using TextList = pravix::List<pravix::Ref<pravix::String>>;

    DialogueScript();

    PRAVIX_FIELD(lineTexts, pravix::kFieldPublic, pravix::Ref<TextList>);
    PRAVIX_FIELD(portraitKinds, pravix::kFieldPublic, pravix::Ref<TextList>);
    PRAVIX_FIELD(portraitParameters, pravix::kFieldPublic, pravix::Ref<TextList>);
    PRAVIX_FIELD(effectNames, pravix::kFieldPublic, pravix::Ref<TextList>);
    PRAVIX_FIELD(backgroundNames, pravix::kFieldPublic, pravix::Ref<TextList>);
};
} // namespace Game
