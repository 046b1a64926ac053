#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
class GridUnit;
class TeamMember;

// A unit or roster member drawn as an animated toolkit sprite, with an overlay sprite one depth above it
// that shows the same frame when the member has an actor. Frames are named "<animation>_<two digits>".
class SpriteView : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpriteView, TessalyEngine::PravixBehaviour)
public:
    using AtlasList = pravix::List<pravix::Ref<KiteAtlas>>;

    SpriteView() = default;

    static constexpr pravix::TextConstant<"Body"> BodyObjectName{};
    static constexpr pravix::TextConstant<"Overlay"> OverlayObjectName{};
    // The two names that ask for the idle; outside the alternate look they become the resting idle or the
    // varying one, whose numbered variants play now and then.
    static constexpr pravix::TextConstant<"idle"> IdleName{};
    static constexpr pravix::TextConstant<"stand"> SecondIdleName{};
    static constexpr pravix::TextConstant<"rest"> RestingIdleName{};
    static constexpr pravix::TextConstant<"breathe"> VaryingIdleName{};
    // An old animation name kept working under its new one.
    static constexpr pravix::TextConstant<"hurt"> SwappedName{};
    static constexpr pravix::TextConstant<"hit"> SwapName{};
    // Stands for the look prefix and the member's look number in a name.
    static constexpr pravix::TextConstant<"{look}"> LookPlaceholder{};
    static constexpr pravix::TextConstant<"look"> LookPrefix{};
    static constexpr pravix::TextConstant<"-"> LookJoiner{};
    static constexpr pravix::TextConstant<"member-"> MemberPrefix{};
    static constexpr pravix::TextConstant<"unit-"> UnboundPrefix{};
    static constexpr pravix::TextConstant<"overlay"> OverlayPrefix{};
    static constexpr pravix::TextConstant<"_"> Separator{};
    static constexpr pravix::TextConstant<"00"> FirstFrameNumber{};
    static constexpr pravix::TextConstant<"fall"> FallText{};
    static constexpr pravix::TextConstant<"gather"> PreTransformName{};
    static constexpr pravix::TextConstant<"unleash"> TransformedName{};
    static constexpr pravix::TextConstant<"No sprite "> MissingSpriteText{};
    // A unit of no member (its grid unit's member id is the memberless one): its frames are named by its
    // display name under this prefix, or by its own prefix in the alternate look; a marked unit (its object's
    // name holds the marked word) shows its marked frames.
    static constexpr pravix::TextConstant<"special-"> SpecialPrefix{};
    static constexpr pravix::TextConstant<"Marked"> MarkedWord{};
    static constexpr pravix::TextConstant<"marked-"> MarkedPrefix{};
    // An own prefix without frames of the name falls back from its alternate-look part to the plain one.
    static constexpr pravix::TextConstant<"-alt"> OwnLookPart{};
    static constexpr pravix::TextConstant<""> OwnPlainPart{};
    // Unit names are keyed by this prefix and the unit's content index in the general table.
    static constexpr pravix::TextConstant<"unitName"> NameKeyPrefix{};
    static constexpr pravix::TextConstant<" in atlas "> MissingSpriteAtlasText{};

    static constexpr int32_t kIdleFramesPerSecond = 10;
    static constexpr int32_t kRestingFramesPerSecond = 8;
    static constexpr float kNameWaitSeconds = 2.0f;
    static constexpr float kAnimationWaitSeconds = 10.0f;

    PRAVIX_MESSAGE(void, Start);
    // The overlay keeps one depth above the body and on the body's frame.
    PRAVIX_MESSAGE(void, Update);

    // Makes the widgets it lacks and colours them for the member, or in the plain colour, hidden, for none.
    void Bind(TeamMember* boundMember);
    void SetDepths(int32_t depth);
    int32_t GetTopDepth();
    // The unit's localised name, read in the player's saved language.
    pravix::String* GetDisplayName();
    int32_t GetFramesPerSecond();
    void SetColor(TessalyEngine::Color color);
    // Each widget keeps its red, green and blue.
    void SetAlpha(float alpha);
    void SetWidgetsEnabled(bool enabled);
    void SetFramesPerSecond(int32_t framesPerSecond);
    // The sprites' flip, as its number.
    void SetSpriteSetting(int32_t setting);
    // Both widgets flipped horizontally, or not flipped.
    void SetMirrored(bool mirrored);
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    void FadeTo(float alpha, float seconds);

    // Each returns its routine unstarted.
    pravix::Routine MakeEffectRoutine(pravix::String* name, bool loop, int32_t framesPerSecond, bool returnToIdle);
    pravix::Routine MakeTransformRoutine(bool on);
    pravix::Routine MakeBlinkRoutine();
    pravix::Routine MakeNameWaitRoutine(pravix::String* frameName);
    pravix::Routine MakeTimedRoutine(int32_t frame);
    pravix::Routine MakeAnimationRoutine();
    pravix::Routine MakeLastFrameRoutine();
    pravix::Routine MakeIdleVariationRoutine();

    PRAVIX_FIELD(member, pravix::kFieldPublic, pravix::Ref<TeamMember>);
    PRAVIX_FIELD(rosterIndex, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(lookAtlases, pravix::kFieldPublic, pravix::Ref<AtlasList>);
    PRAVIX_FIELD(lookAtlasesB, pravix::kFieldPublic, pravix::Ref<AtlasList>);
    PRAVIX_FIELD(defaultAtlas, pravix::kFieldPublic, pravix::Ref<KiteAtlas>);
    PRAVIX_FIELD(namePrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(altLook, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(baseDepth, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(plainIdle, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(currentAnimation, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(baseName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(plainColour, pravix::kFieldPublic, TessalyEngine::Color){1, 1, 1, 1};
    PRAVIX_FIELD(sprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(animation, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(spriteB, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(animationB, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(requestedAnimation, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(spriteSetting, pravix::kFieldPublic, int32_t) = 0;

private:
    // Picks the atlases, maps the name and starts both animations on it.
    void PlayAnimation(pravix::String* name, bool loop, int32_t framesPerSecond);
    pravix::String* MapName(pravix::String* name, int32_t& framesPerSecond);
    pravix::String* FramePrefix(pravix::String* name, pravix::String* lookNumber);
    void ChooseFrames(pravix::String* prefix, pravix::String* name, pravix::String* lookNumber, bool special);
    void PlayOverlay(bool loop, int32_t framesPerSecond);
    void StartIdle(bool loop);
    pravix::String* GetDisplayBaseName();
    GridUnit* FindUnit();
    // Whether the view's grid unit stands for no roster member.
    bool IsSpecial();
    bool HasFrames(pravix::String* prefix);
    bool ShowsLastFrame();
    void MakeWidget(pravix::String* objectName, pravix::Ref<KiteSprite>& widget,
                    pravix::Ref<KiteSpriteAnimation>& frames);
    void FadeFrom(float from, float to, float seconds);
    void FlashWhite();
    static constexpr float kFlashSeconds = 0.5f;
};
} // namespace Game
