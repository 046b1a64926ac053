#include "managed/game/services/LayerAndMessages.h"

#include "Platform/Pravix/CultureInfo.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(LayerAndMessages, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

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
} // namespace Game
