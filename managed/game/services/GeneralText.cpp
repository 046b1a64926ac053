#include "managed/game/services/GeneralText.h"

#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextTableNames.h"

namespace Game
{
pravix::String* GeneralText(pravix::String* key)
{
    return LanguageSettings::Instance()->GetTextOr(key, TextTableNames::General(), pravix::String::Empty());
}
} // namespace Game
