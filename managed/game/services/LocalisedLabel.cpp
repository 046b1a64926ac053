#include "managed/game/services/LocalisedLabel.h"

#include "Platform/Pravix/CultureInfo.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(LocalisedLabel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

void LocalisedLabel::Start()
{
    if (String::IsNullOrEmpty(table.Get()))
        table = TextTableNames::General();
    String* text = LanguageSettings::Instance()->GetTextOr(key, table, String::Empty());
    if (lowerCase)
        text = text->ToLower(pravix::CultureInfo::CurrentCulture());
    GetComponent<UILabel>()->SetText(text);
}
} // namespace Game
