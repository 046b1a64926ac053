#include "managed/game/services/TooltipTextFiller.h"

#include "Platform/Pravix/CultureInfo.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(TooltipTextFiller, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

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
