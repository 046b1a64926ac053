#include "managed/game/services/SceneUtilities.h"

#include "Platform/Pravix/CultureInfo.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(DelayedSpriteAnimation, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(LayerAndMessages, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(LocalisedLabel, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(TooltipTextFiller, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

void DelayedSpriteAnimation::Start()
{
    GetComponent<KiteSpriteAnimation>()->RebuildFrames();
    Invoke(pravix::Literal<"PlayAnimation">(), delay);
}

void DelayedSpriteAnimation::PlayAnimation()
{
    KiteSpriteAnimation* animation = GetComponent<KiteSpriteAnimation>();
    animation->SetNamePrefix(namePrefix.Get());
    animation->SetLoop(loop);
    animation->Restart(false);
}

void LayerAndMessages::Start()
{
    GetGameObject()->SetLayer(kInterfaceLayer);
}

void LayerAndMessages::Pass(const char* what, String* message, TessalyEngine::Transform* target)
{
    TessalyEngine::Debug::WriteInfo(
        String::Concat(pravix::Literal<"Interface event passed on: ">(), pravix::Str(what)));
    TessalyEngine::GameObject* receiver =
        TessalyEngine::Object::IsAlive(target) ? target->GetGameObject() : GetGameObject();
    receiver->SendMessage(message, TessalyEngine::kDontRequireReceiver);
}

void LayerAndMessages::OnClick()
{
    Pass("click", clickMessage, clickTarget);
}

void LayerAndMessages::OnDoubleClick()
{
    Pass("double click", doubleClickMessage, doubleClickTarget);
}

void LayerAndMessages::OnPress(bool)
{
    Pass("press", pressMessage, pressTarget);
}

void LayerAndMessages::OnHover(bool)
{
    Pass("hover", hoverMessage, hoverTarget);
}

void LocalisedLabel::Start()
{
    if (String::IsNullOrEmpty(table.Get()))
        table = TextTableNames::General();
    String* text = LanguageSettings::Instance()->GetTextOr(key, table, String::Empty());
    if (lowerCase)
        text = text->ToLower(pravix::CultureInfo::CurrentCulture());
    GetComponent<UILabel>()->SetText(text);
}

void TooltipTextFiller::Start()
{
    HoverTooltip* tooltip = GetComponent<HoverTooltip>();
    LanguageSettings* texts = LanguageSettings::Instance();
    if (String::IsNullOrEmpty(tooltip->description.Get()))
        tooltip->description = texts->GetTextOr(String::Concat(keyPrefix, DescriptionSuffix()),
                                                TextTableNames::General(), String::Empty());
    if (String::IsNullOrEmpty(tooltip->title.Get()))
        tooltip->title =
            texts->GetTextOr(String::Concat(keyPrefix, TitleSuffix()), TextTableNames::General(), String::Empty());
    SetEnabled(false);
}
} // namespace Game
