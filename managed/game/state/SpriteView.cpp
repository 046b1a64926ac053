#include "managed/game/state/SpriteView.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"

GAME_CLASS(SpriteView, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Object;

namespace
{
// Frame and variant numbers have two digits, so an atlas lists them in playing order.
String* TwoDigits(int32_t number)
{
    String* text = pravix::Int32::ToString(number);
    return number >= 0 && number < 10 ? String::Concat(pravix::Literal<"0">(), text) : text;
}

String* Concat3(String* a, String* b, String* c)
{
    return String::Concat(String::Concat(a, b), c);
}

// From the first '_' on; the whole text when it has none.
String* FromFirstSeparator(String* text)
{
    const int32_t at = text->IndexOf(SpriteView::Separator());
    return at < 0 ? text : text->Substring(at, text->Length() - at);
}

bool SameText(String* a, String* b)
{
    return a != nullptr && b != nullptr && *a == *b;
}

pravix::Ref<TessalyEngine::WaitForSeconds> Seconds(float seconds)
{
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}
} // namespace

void SpriteView::Start()
{
    if (Object::IsAlive(member.Get()) || rosterIndex == -1)
        return;
    Bind((*PlayerProfile::Instance()->roster)[rosterIndex].Get());
    StartIdle(true);
    SetDepths(baseDepth);
}

void SpriteView::Update()
{
    if (!Object::IsAlive(spriteB.Get()))
        return;
    spriteB->SetDepth(sprite->GetDepth() + 1);
    animationB->FollowFrames(animation.Get());
}

void SpriteView::MakeWidget(String* objectName, pravix::Ref<KiteSprite>& widget,
                            pravix::Ref<KiteSpriteAnimation>& frames)
{
    auto* child = pravix::NewObject<TessalyEngine::GameObject>(objectName);
    TessalyEngine::Transform* transform = child->GetTransform();
    transform->SetParent(GetTransform());
    transform->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    transform->SetLocalPosition(TessalyEngine::Vector3(0, 0, 0));
    widget = child->AddComponent<KiteSprite>();
    widget->SetPivot(KitePivot::kBottom);
    frames = child->AddComponent<KiteSpriteAnimation>();
}

void SpriteView::Bind(TeamMember* boundMember)
{
    member = boundMember;
    if (!Object::IsAlive(sprite.Get()))
        MakeWidget(BodyObjectName(), sprite, animation);
    if (Object::IsAlive(boundMember) && Object::IsAlive(boundMember->GetPrefabInfo()) &&
        !Object::IsAlive(spriteB.Get()))
        MakeWidget(OverlayObjectName(), spriteB, animationB);
    if (!Object::IsAlive(boundMember))
    {
        SetWidgetsEnabled(false);
        sprite->SetColor(plainColour);
    }
    else
        SetColor(boundMember->GetDisplayColor());
    SetDepths(0);
}

void SpriteView::SetDepths(int32_t depth)
{
    sprite->SetDepth(depth);
    if (Object::IsAlive(spriteB.Get()))
        spriteB->SetDepth(depth + 1);
}

int32_t SpriteView::GetTopDepth()
{
    return sprite->GetDepth() + 2;
}

int32_t SpriteView::GetFramesPerSecond()
{
    return animation->GetFramesPerSecond();
}

void SpriteView::SetColor(TessalyEngine::Color color)
{
    sprite->SetColor(color);
    if (Object::IsAlive(spriteB.Get()))
        spriteB->SetColor(color);
}

void SpriteView::SetAlpha(float alpha)
{
    sprite->SetAlpha(alpha);
    if (Object::IsAlive(spriteB.Get()))
        spriteB->SetAlpha(alpha);
}

void SpriteView::SetWidgetsEnabled(bool enabled)
{
    sprite->SetEnabled(enabled);
    if (Object::IsAlive(spriteB.Get()))
        spriteB->SetEnabled(enabled);
}

void SpriteView::SetFramesPerSecond(int32_t framesPerSecond)
{
    animation->SetFramesPerSecond(framesPerSecond);
    if (Object::IsAlive(animationB.Get()))
        animationB->SetFramesPerSecond(framesPerSecond);
}

void SpriteView::SetSpriteSetting(int32_t setting)
{
    spriteSetting = setting;
    sprite->SetFlip(static_cast<KiteSpriteBase::Flip>(setting));
    if (Object::IsAlive(spriteB.Get()))
        spriteB->SetFlip(static_cast<KiteSpriteBase::Flip>(setting));
}

void SpriteView::SetMirrored(bool mirrored)
{
    SetSpriteSetting(static_cast<int32_t>(mirrored ? KiteSpriteBase::Flip::Horizontal : KiteSpriteBase::Flip::None));
}

void SpriteView::FadeFrom(float from, float to, float seconds)
{
    for (KiteSprite* widget : {sprite.Get(), spriteB.Get()})
    {
        if (!Object::IsAlive(widget))
            continue;
        if (from >= 0)
            widget->SetAlpha(from);
        KiteTweenAlpha::StartOn(widget->GetGameObject(), seconds, to);
    }
}

void SpriteView::FadeIn(float seconds)
{
    FadeFrom(0, 1, seconds);
}

void SpriteView::FadeOut(float seconds)
{
    FadeFrom(1, 0, seconds);
}

void SpriteView::FadeTo(float alpha, float seconds)
{
    FadeFrom(-1, alpha, seconds);
}

String* SpriteView::GetDisplayBaseName()
{
    return String::IsNullOrEmpty(baseName.Get()) ? GetGameObject()->GetName() : baseName.Get();
}

// The view's unit: on its object, or above it when the view sits on a child of the unit.
GridUnit* SpriteView::FindUnit()
{
    return GetComponentInParent<GridUnit>();
}

bool SpriteView::IsSpecial()
{
    GridUnit* unit = FindUnit();
    return Object::IsAlive(unit) && unit->memberId == GridUnit::kMemberlessId;
}

String* SpriteView::GetDisplayName()
{
    const LanguageId saved = LanguageSettings::GetSavedLanguage();
    if (LanguageManager::GetLanguage() != saved)
        LanguageManager::SetLanguage(saved);
    GridUnit* unit = FindUnit();
    if (!Object::IsAlive(unit))
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return LanguageManager::Get(String::Concat(NameKeyPrefix(), pravix::Int32::ToString(unit->contentIndex)),
                                TextTableNames::General());
}

bool SpriteView::HasFrames(String* prefix)
{
    KiteAtlas* atlas = sprite->GetAtlas();
    return Object::IsAlive(atlas) && atlas->FindSprite(Concat3(prefix, Separator(), FirstFrameNumber())) != nullptr;
}

void SpriteView::StartIdle(bool loop)
{
    StartCoroutine(MakeEffectRoutine(IdleName(), loop, kIdleFramesPerSecond, true).Get());
}

String* SpriteView::MapName(String* name, int32_t& framesPerSecond)
{
    if ((SameText(name, IdleName()) || SameText(name, SecondIdleName())) && !altLook)
    {
        if (framesPerSecond == kIdleFramesPerSecond)
            framesPerSecond = kRestingFramesPerSecond;
        if (plainIdle)
            return RestingIdleName();
        StartCoroutine(MakeIdleVariationRoutine().Get());
        return VaryingIdleName();
    }
    return SameText(name, SwappedName()) ? SwapName() : name;
}

String* SpriteView::FramePrefix(String* name, String* lookNumber)
{
    if (IsSpecial())
    {
        if (altLook)
            return String::Concat(namePrefix.Get() != nullptr ? namePrefix.Get() : String::Empty(), name);
        String* prefix = Concat3(String::Concat(SpecialPrefix(), GetDisplayBaseName()), Separator(), name);
        return GetGameObject()->GetName()->Contains(MarkedWord()) ? prefix->Replace(SpecialPrefix(), MarkedPrefix())
                                                                  : prefix;
    }
    if (!Object::IsAlive(member.Get()))
        return String::Concat(Concat3(UnboundPrefix(), GetDisplayBaseName(), Separator()), name);
    if (altLook)
    {
        String* look = Concat3(LookPrefix(), lookNumber, LookJoiner());
        return Concat3(String::Concat(look, member->GetActorName()->ToLowerInvariant()), Separator(), name);
    }
    if (!Object::IsAlive(member->trait.Get()))
        return String::Concat(Concat3(UnboundPrefix(), GetDisplayBaseName(), Separator()), name);
    return Concat3(String::Concat(MemberPrefix(), member->trait->spritePrefix.Get()), Separator(), name);
}

// The first of the prefix, the bare name and the look's own name with frames in the atlas; the sprite
// shows its first frame, or keeps its name when none has frames.
void SpriteView::ChooseFrames(String* prefix, String* name, String* lookNumber, bool special)
{
    String* chosen = nullptr;
    if (HasFrames(prefix))
        chosen = prefix;
    else if (HasFrames(name))
        chosen = name;
    String* frames = chosen;
    if (frames == nullptr && Object::IsAlive(member.Get()) && altLook && !special)
        frames = Concat3(LookPrefix(), lookNumber, String::Concat(LookJoiner(), name));
    else if (frames == nullptr && special && altLook)
    {
        String* own = namePrefix.Get() != nullptr ? namePrefix.Get() : String::Empty();
        if (!HasFrames(String::Concat(own, name)))
            own = own->Replace(OwnLookPart(), OwnPlainPart());
        frames = String::Concat(own, name);
    }
    else if (frames == nullptr)
        frames = prefix;
    animation->namePrefix = String::Concat(frames, Separator());
    animation->RebuildFrames();
    if (chosen != nullptr)
        sprite->SetSpriteName(String::Concat(animation->namePrefix.Get(), FirstFrameNumber()));
}

void SpriteView::PlayOverlay(bool loop, int32_t framesPerSecond)
{
    String* overlay = String::Concat(OverlayPrefix(), pravix::Int32::ToString(member->GetLookOfSlot0()));
    animationB->namePrefix = String::Concat(overlay, FromFirstSeparator(animation->namePrefix.Get()));
    animationB->RebuildFrames();
    if (sprite->GetSpriteName() != nullptr)
        spriteB->SetSpriteName(String::Concat(overlay, FromFirstSeparator(sprite->GetSpriteName())));
    spriteB->MakePixelPerfect();
    animationB->SetEnabled(true);
    animationB->SetLoop(loop);
    animationB->SetFramesPerSecond(framesPerSecond);
    animationB->Restart(false);
}

void SpriteView::PlayAnimation(String* name, bool loop, int32_t framesPerSecond)
{
    if (!Object::IsAlive(sprite.Get()))
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    const bool bound = Object::IsAlive(member.Get());
    const bool special = IsSpecial();
    String* lookNumber = String::Empty();
    if (!bound && !altLook)
        sprite->SetAtlas(defaultAtlas.Get());
    else if (special && altLook)
    {
        sprite->SetAtlas((*lookAtlases)[0].Get());
        if (Object::IsAlive(spriteB.Get()))
            spriteB->SetAtlas((*lookAtlasesB)[0].Get());
    }
    else if (bound && altLook)
    {
        const int32_t look = member->GetLookOfSlot2() != 0 ? member->GetLookOfSlot2() : member->GetLookOfSlot1();
        sprite->SetAtlas((*lookAtlases)[look].Get());
        lookNumber = TwoDigits(look);
        if (Object::IsAlive(spriteB.Get()))
        {
            const int32_t lookB = member->GetLookOfSlot2() != 0 ? member->GetLookOfSlot2() : member->GetLookOfSlot0();
            spriteB->SetAtlas((*lookAtlasesB)[lookB].Get());
        }
    }
    // A member without a trait (the walkers' guest, whose prefab the content may lack) shows in the default atlas.
    else if (bound)
        sprite->SetAtlas(Object::IsAlive(member->trait.Get()) ? member->trait->atlas.Get() : defaultAtlas.Get());
    sprite->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0, 0, 0));
    if (Object::IsAlive(spriteB.Get()))
        spriteB->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0, 0, 0));
    requestedAnimation = name;

    if (bound || special)
        name = MapName(name, framesPerSecond);
    if (bound && !special)
        name = name->Replace(LookPlaceholder(), String::Concat(LookPrefix(), lookNumber));
    currentAnimation = name;
    ChooseFrames(FramePrefix(name, lookNumber), name, lookNumber, special);

    sprite->MakePixelPerfect();
    animation->SetEnabled(true);
    animation->SetLoop(loop);
    animation->SetFramesPerSecond(framesPerSecond);
    animation->Restart(false);
    if (bound && Object::IsAlive(spriteB.Get()))
        PlayOverlay(loop, framesPerSecond);

    if (sprite->GetAtlasSprite() == nullptr)
    {
        KiteAtlas* atlas = sprite->GetAtlas();
        String* spriteName = sprite->GetSpriteName() != nullptr ? sprite->GetSpriteName() : String::Empty();
        TessalyEngine::Debug::WriteError(Concat3(Concat3(MissingSpriteText(), spriteName, MissingSpriteAtlasText()),
                                                 Object::IsAlive(atlas) ? atlas->GetName() : String::Empty(),
                                                 String::Empty()));
    }
}

pravix::Routine SpriteView::MakeEffectRoutine(String* name, bool loop, int32_t framesPerSecond, bool returnToIdle)
{
    PlayAnimation(name, loop, framesPerSecond);
    if (loop)
        co_return;
    while (animation->Running())
        co_yield nullptr;
    if (returnToIdle)
        StartIdle(true);
}

// The feed's white flash, which the transform shows; no flash without a feed.
void SpriteView::FlashWhite()
{
    if (MessageFeed* feed = MessageFeed::Instance(); Object::IsAlive(feed))
        feed->StartCoroutine(feed->MakeFlashRoutine(kFlashSeconds, 1, 1, 1, 1).Get());
}

pravix::Routine SpriteView::MakeTransformRoutine(bool on)
{
    if (on)
    {
        StartCoroutine(MakeEffectRoutine(PreTransformName(), false, 4, false).Get());
        co_yield Seconds(1.25f);
        SetFramesPerSecond(12);
        co_yield Seconds(0.3f);
        FlashWhite();
        co_yield Seconds(0.05f);
        altLook = true;
        StartCoroutine(MakeEffectRoutine(TransformedName(), true, kIdleFramesPerSecond, true).Get());
        co_yield Seconds(1.0f);
        StartIdle(false);
        co_return;
    }
    co_yield Seconds(0.5f);
    altLook = false;
    FlashWhite();
    if (currentAnimation.Get() != nullptr && currentAnimation->Contains(FallText()))
        StartCoroutine(MakeEffectRoutine(currentAnimation.Get(), false, kIdleFramesPerSecond, false).Get());
    else
        StartIdle(false);
}

pravix::Routine SpriteView::MakeBlinkRoutine()
{
    for (int32_t i = 0; i < 10; i++)
    {
        SetWidgetsEnabled(!sprite->GetEnabled());
        co_yield Seconds(0.1f);
    }
}

pravix::Routine SpriteView::MakeNameWaitRoutine(String* frameName)
{
    String* wanted = String::Concat(animation->namePrefix.Get(), frameName);
    float elapsed = 0;
    while (!SameText(sprite->GetSpriteName(), wanted) && elapsed < kNameWaitSeconds)
    {
        elapsed += TessalyEngine::Time::GetDeltaTime();
        co_yield nullptr;
    }
}

pravix::Routine SpriteView::MakeTimedRoutine(int32_t frame)
{
    float elapsed = 0;
    while (animation->frameIndex != frame && elapsed < kNameWaitSeconds)
    {
        elapsed += TessalyEngine::Time::GetDeltaTime();
        co_yield nullptr;
    }
    co_yield nullptr;
}

pravix::Routine SpriteView::MakeAnimationRoutine()
{
    float elapsed = 0;
    while (!ShowsLastFrame() && elapsed < kAnimationWaitSeconds)
    {
        elapsed += TessalyEngine::Time::GetDeltaTime();
        co_yield nullptr;
    }
}

bool SpriteView::ShowsLastFrame()
{
    String* last = String::Concat(animation->namePrefix.Get(), TwoDigits(animation->GetFrameCount() - 1));
    return SameText(sprite->GetSpriteName(), last);
}

pravix::Routine SpriteView::MakeLastFrameRoutine()
{
    float elapsed = 0;
    while (animation->frameIndex + 1 != animation->GetFrameCount() && elapsed < kNameWaitSeconds)
    {
        elapsed += TessalyEngine::Time::GetDeltaTime();
        co_yield nullptr;
    }
    co_yield nullptr;
}

pravix::Routine SpriteView::MakeIdleVariationRoutine()
{
    co_yield Seconds(TessalyEngine::Random::Range(0.5f, 3.0f));
    // A member without a trait (the walkers' guest) has no variations to choose from.
    if (!SameText(currentAnimation.Get(), VaryingIdleName()) || !Object::IsAlive(member.Get()) ||
        !Object::IsAlive(member->trait.Get()))
        co_return;
    const int32_t variant = TessalyEngine::Random::Range(1, member->trait->idleVariants + 1);
    StartCoroutine(
        MakeEffectRoutine(String::Concat(IdleName(), TwoDigits(variant)), false, kIdleFramesPerSecond, true).Get());
}
} // namespace Game
