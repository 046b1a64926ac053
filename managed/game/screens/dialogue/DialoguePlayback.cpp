#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/screens/dialogue/DialogueBox.h"
#include "managed/game/screens/dialogue/DialogueEffect.h"
#include "managed/game/screens/dialogue/DialogueScript.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
namespace ScriptText = DialogueScriptText;

namespace
{
// An effect that never clears its busy flag, or a hold never let go, gives up after this long rather
// than keeping the dialogue waiting for ever; the longest scene keeps its effect busy for some seconds.
constexpr int32_t kBusyWaitFrames = 60 * 60;
constexpr int32_t kHoldWaitFrames = 60 * 60;

bool IsMissing(String* text)
{
    return text == nullptr || text->Contains(LanguageManager::MissingTextTag());
}

// The column reads switch the language away; the saved one comes back however they end.
struct SavedLanguageBack
{
    ~SavedLanguageBack()
    {
        LanguageSettings::Instance();
        LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage());
    }
};

String* ColumnValue(String* column, String* key)
{
    LanguageManager::SetLanguageByName(column);
    String* value = LanguageManager::Get(key, ScriptText::DialogueTableName());
    return IsMissing(value) || value->View() == ScriptText::NoneText()->View() ? String::Empty() : value;
}

// Appends the line's four data columns to their lists.
void AppendColumns(DialogueScript* script, String* key)
{
    SavedLanguageBack back;
    String* kind = ColumnValue(ScriptText::PortraitKindColumn(), key);
    String* parameter = ColumnValue(ScriptText::PortraitParameterColumn(), key);
    String* background = ColumnValue(ScriptText::BackgroundColumn(), key);
    String* effect = ColumnValue(ScriptText::EffectColumn(), key);
    script->portraitKinds->Add(kind);
    script->portraitParameters->Add(parameter);
    script->backgroundNames->Add(background);
    script->effectNames->Add(effect);
}

void WarnGaveUp(const char* what, Object* context)
{
    TessalyEngine::Debug::WriteWarning(
        String::Concat(pravix::Literal<"DialogueBox: gave up waiting for ">(), pravix::Str(what)), context);
}

TeamMember* FindMember(String* key)
{
    String* wanted = key->ToUpper();
    auto* roster = PlayerProfile::Instance()->roster.Get();
    for (int32_t i = 0; roster != nullptr && i < roster->Count(); i++)
    {
        TeamMember* member = (*roster)[i].Get();
        ActorDefinition* actor = member != nullptr ? member->GetPrefabInfo() : nullptr;
        if (Object::IsAlive(actor) && actor->GetName()->ToUpper()->View() == wanted->View())
            return member;
    }
    return nullptr;
}

void SetObjectColor(GameObject* object, TessalyEngine::Color color, float seconds)
{
    KiteTweenColor::StartOn(object, seconds, color);
}

// Plays the animation once from its first frame and waits for it: a looping one would never stop, and
// the wait lasts no longer than its frames take at its rate. A new effect's animation lists its frames only
// as it starts, after this began, so the bound follows the frames it has.
pravix::Routine PlayAnimationOnce(KiteSpriteAnimation* animation)
{
    pravix::Ref<KiteSpriteAnimation> played = animation;
    played->SetEnabled(true);
    played->SetLoop(false);
    played->Restart(false);
    if (played->GetFramesPerSecond() <= 0)
        co_return;
    float elapsed = 0.0f;
    while (Object::IsAlive(played) && played->Running())
    {
        const float limit =
            static_cast<float>(played->GetFrameCount() + 1) / static_cast<float>(played->GetFramesPerSecond());
        if (elapsed > limit)
        {
            TessalyEngine::Debug::WriteWarning(
                pravix::Literal<"DialogueBox: an effect animation ran past its frames">(), played.Get());
            co_return;
        }
        co_yield nullptr;
        elapsed += TessalyEngine::Time::GetUnscaledDeltaTime();
    }
}
} // namespace

String* DialogueBox::LineKey(int32_t line)
{
    String* key =
        String::Concat(ScriptText::ScriptKeyPrefix(), pravix::Int32::ToString(StageProgress::GetCurrentIndex()));
    key = String::Concat(String::Concat(key, ScriptText::ScriptKeySeparator()), StageProgress::GetCurrentName());
    return String::Concat(String::Concat(key, ScriptText::ScriptLineSeparator()), pravix::Int32::ToString(line));
}

void DialogueBox::SetRootCollider(bool enabled)
{
    TessalyEngine::Collider* collider = rootObject->GetComponent<TessalyEngine::Collider>();
    if (collider != nullptr)
        collider->SetEnabled(enabled);
}

pravix::Routine DialogueBox::MakeLoadScriptRoutine(DialogueScript* script)
{
    pravix::Ref<DialogueScript> loaded = script;
    LanguageSettings::Instance();
    LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage());
    for (int32_t line = 1;; line++)
    {
        String* key = LineKey(line);
        String* text = LanguageManager::Get(key, ScriptText::DialogueTableName());
        if (IsMissing(text))
            break;
        loaded->lineTexts->Add(text);
        AppendColumns(loaded.Get(), key);
    }
    co_yield StartCoroutine(MakePlayRoutine(loaded.Get()).Get());
}

pravix::Routine DialogueBox::MakeClearEffectsRoutine()
{
    auto* transforms = pictureObject->CollectComponentsInChildren<TessalyEngine::Transform>(true);
    pravix::Ref<pravix::Array<pravix::Ref<TessalyEngine::Transform>>> below = transforms;
    for (int32_t i = 0; i < below->Length(); i++)
    {
        TessalyEngine::Transform* transform = (*below)[i].Get();
        if (!Object::IsAlive(transform) || transform->GetGameObject() == pictureObject.Get())
            continue;
        pravix::Ref<DialogueEffect> effect = transform->GetGameObject()->GetComponent<DialogueEffect>();
        if (effect.Get() == nullptr)
            continue;
        // A destroyed effect is no longer busy.
        for (int32_t frames = 0; Object::IsAlive(effect) && effect->busy; frames++)
        {
            if (frames >= kBusyWaitFrames)
            {
                WarnGaveUp("a busy effect", this);
                break;
            }
            co_yield nullptr;
        }
        if (Object::IsAlive(effect))
            Object::Destroy(effect->GetGameObject());
    }
}

// The line's portrait by its kind; false when the line has none.
bool DialogueBox::ShowPortrait(String* kind, String* parameter)
{
    if (String::IsNullOrEmpty(kind))
    {
        portraitObject->SetActive(false);
        return false;
    }
    KiteSprite* portrait = portraitObject->GetComponent<KiteSprite>();
    // Only the shared member portrait is tinted; a portrait drawn for its speaker shows as drawn, not in
    // the colour an earlier member's line left on the widget.
    const TessalyEngine::Color untinted(1, 1, 1, 1);
    if (kind->View() == ScriptText::PortraitKindMember()->View())
    {
        const bool named = parameter->Contains(ScriptText::MemberNameMarker());
        TeamMember* member = FindMember(named ? parameter->Substring(5, parameter->Length() - 5) : parameter);
        if (member == nullptr)
            TessalyEngine::Debug::WriteWarning(
                String::Concat(pravix::Literal<"DialogueBox: no member for ">(), parameter));
        else if (named)
        {
            portrait->SetSpriteName(String::Concat(ScriptText::MemberPortraitPrefix(), member->GetName()));
            portrait->SetColor(untinted);
        }
        else
        {
            portrait->SetSpriteName(ScriptText::MemberPortraitSprite());
            portrait->SetColor(member->GetDisplayColor());
        }
    }
    else if (kind->View() == ScriptText::PortraitKindNamed()->View())
    {
        portrait->SetSpriteName(String::Concat(ScriptText::NamedPortraitPrefix(), parameter));
        portrait->SetColor(untinted);
    }
    else if (kind->View() == ScriptText::PortraitKindNamedB()->View())
    {
        portrait->SetSpriteName(String::Concat(ScriptText::NamedPortraitPrefixB(), parameter));
        portrait->SetColor(untinted);
    }
    else if (kind->View() == ScriptText::PortraitKindFixedA()->View())
    {
        portrait->SetSpriteName(ScriptText::FixedPortraitSpriteA());
        portrait->SetColor(untinted);
    }
    else if (kind->View() == ScriptText::PortraitKindFixedB()->View())
    {
        portrait->SetSpriteName(ScriptText::FixedPortraitSpriteB());
        portrait->SetColor(untinted);
    }
    portraitObject->SetActive(true);
    return true;
}

// The line's effect below the picture, started on its target or held at its first frame; null when the line
// has none. playNow: the line plays the effect's animation through before its text.
DialogueEffect* DialogueBox::ShowLineEffect(String* effectName, bool& playNow)
{
    pravix::Ref<DialogueEffect> effect;
    if (!String::IsNullOrEmpty(effectName))
    {
        auto* prefab = pravix::As<GameObject>(
            TessalyEngine::Resources::Load(String::Concat(ScriptText::EffectPrefabFolder(), effectName)));
        if (prefab == nullptr)
            TessalyEngine::Debug::WriteWarning(
                String::Concat(pravix::Literal<"DialogueBox: no effect named ">(), effectName));
        else
        {
            TessalyEngine::Transform* shape = prefab->GetTransform();
            auto* instance = pravix::As<GameObject>(
                Object::Instantiate(prefab, shape->GetLocalPosition(), shape->GetLocalRotation()));
            effect = instance->GetComponent<DialogueEffect>();
            instance->SetName(effectName);
            instance->GetTransform()->SetParent(pictureObject->GetTransform(), true);
            instance->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
            const TessalyEngine::Vector3 at = instance->GetTransform()->GetPosition();
            instance->GetTransform()->SetPosition(TessalyEngine::Vector3(effect->position.x, effect->position.y, at.z));
            if (Object::IsAlive(effect->target))
            {
                effectTarget = effect->target;
                effect->target->SendMessage(ScriptText::EffectStartMessage());
            }
            else
            {
                if (effect->playOnShow)
                    playNow = true;
                else
                    instance->GetComponent<KiteSpriteAnimation>()->SetEnabled(false);
            }
        }
    }
    return effect;
}

pravix::Routine DialogueBox::MakePlayRoutine(DialogueScript* script)
{
    pravix::Ref<DialogueScript> played = script;
    rootObject->SetActive(true);
    overlayObject->SetActive(true);
    co_yield StartCoroutine(MakeOverlayInRoutine().Get());
    SetRootCollider(true);

    for (int32_t i = 0; i < played->lineTexts->Count(); i++)
    {
        textLabel->SetText(String::Empty());
        String* background = (*played->backgroundNames)[i].Get();
        if (!String::IsNullOrEmpty(background))
        {
            pravix::Ref<String> picture = background;
            co_yield StartCoroutine(MakeClearEffectsRoutine().Get());
            pictureObject->GetComponent<KiteSprite>()->SetSpriteName(picture.Get());
            pictureObject->SetActive(true);
        }
        for (int32_t frames = 0; hold; frames++)
        {
            if (frames >= kHoldWaitFrames)
            {
                WarnGaveUp("the box's hold", this);
                break;
            }
            co_yield nullptr;
        }

        const bool portraitShown =
            ShowPortrait((*played->portraitKinds)[i].Get(), (*played->portraitParameters)[i].Get());

        bool playNow = false;
        pravix::Ref<DialogueEffect> effect = ShowLineEffect((*played->effectNames)[i].Get(), playNow);
        if (playNow)
            co_yield StartCoroutine(PlayAnimationOnce(effect->GetComponent<KiteSpriteAnimation>()).Get());

        bubbleObject->SetActive(true);
        TweenEngine::StartAmountTween(bubbleObject.Get(), TessalyEngine::Vector3(0.1f, 0.1f, 0), kBubblePulseSeconds);
        frameObject->SetActive(portraitShown);
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kBubblePulseSeconds);

        textLabel->GetGameObject()->SetActive(true);
        StartCoroutine(MakeTypeTextRoutine(textLabel.Get(), (*played->lineTexts)[i].Get()).Get());
        // The player takes as long as they like.
        while (!lineComplete)
            co_yield nullptr;
        while (!advanceRequested)
            co_yield nullptr;

        advanceRequested = false;
        lineComplete = false;
        ShowIndicator(false);
        portraitObject->SetActive(false);
        frameObject->SetActive(false);
        bubbleObject->SetActive(false);
        textLabel->GetGameObject()->SetActive(false);
        if (Object::IsAlive(effect) && !Object::IsAlive(effect->target) && !effect->playOnShow && effect->playOnAdvance)
            co_yield StartCoroutine(PlayAnimationOnce(effect->GetComponent<KiteSpriteAnimation>()).Get());
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kLineGapSeconds);
    }

    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kEndPauseSeconds);
    co_yield StartCoroutine(MakeClearEffectsRoutine().Get());
    SetObjectColor(pictureObject.Get(), TessalyEngine::Color(1, 1, 1, 0), kOverlaySeconds);
    co_yield StartCoroutine(MakeOverlayOutRoutine().Get());
    SetObjectColor(overlayObject.Get(), TessalyEngine::Color(0, 0, 0, 0), kOverlaySeconds);
    overlayObject->SetActive(false);
    SetObjectColor(pictureObject.Get(), TessalyEngine::Color(1, 1, 1, 1), 0.0f);
    SetRootCollider(false);
    rootObject->SetActive(false);
    bubbleObject->SetActive(false);
    frameObject->SetActive(false);
    portraitObject->SetActive(false);
}
} // namespace Game
