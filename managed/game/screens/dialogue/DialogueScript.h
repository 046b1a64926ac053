#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
namespace DialogueScriptText
{
inline constexpr pravix::TextConstant<"Dialogue"> DialogueTableName{};
// A line key: prefix, slot index, separator, slot name, line separator, line number from 1.
inline constexpr pravix::TextConstant<"dialogue"> ScriptKeyPrefix{};
inline constexpr pravix::TextConstant<"_"> ScriptKeySeparator{};
inline constexpr pravix::TextConstant<"_line"> ScriptLineSeparator{};
// Languages no player reads the game in, which keep each line's data columns.
inline constexpr pravix::TextConstant<"af"> PortraitKindColumn{};
inline constexpr pravix::TextConstant<"ar"> PortraitParameterColumn{};
inline constexpr pravix::TextConstant<"be"> BackgroundColumn{};
inline constexpr pravix::TextConstant<"bg"> EffectColumn{};
inline constexpr pravix::TextConstant<"none"> NoneText{};
inline constexpr pravix::TextConstant<"member"> PortraitKindMember{};
inline constexpr pravix::TextConstant<"named"> PortraitKindNamed{};
inline constexpr pravix::TextConstant<"guide"> PortraitKindFixedA{};
inline constexpr pravix::TextConstant<"stranger"> PortraitKindFixedB{};
inline constexpr pravix::TextConstant<"villager"> PortraitKindNamedB{};
// A member parameter holding this marker names its member from the sixth character on.
inline constexpr pravix::TextConstant<"name:"> MemberNameMarker{};
inline constexpr pravix::TextConstant<"portrait_member_"> MemberPortraitPrefix{};
inline constexpr pravix::TextConstant<"portrait_member"> MemberPortraitSprite{};
inline constexpr pravix::TextConstant<"portrait_"> NamedPortraitPrefix{};
inline constexpr pravix::TextConstant<"portrait_villager_"> NamedPortraitPrefixB{};
inline constexpr pravix::TextConstant<"portrait_guide"> FixedPortraitSpriteA{};
inline constexpr pravix::TextConstant<"portrait_stranger"> FixedPortraitSpriteB{};
inline constexpr pravix::TextConstant<"DialogueEffects/"> EffectPrefabFolder{};
inline constexpr pravix::TextConstant<"StartScene"> EffectStartMessage{};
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
