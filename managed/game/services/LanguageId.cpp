#include "managed/game/services/LanguageId.h"

#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Number.h"

namespace languageiddetail
{
struct Member
{
    const char* name;
    Game::LanguageId id;
};

using L = Game::LanguageId;
constexpr Member kMembers[] = {
    {"none", L::None},
    {"af", L::Afrikaans},
    {"ar", L::Arabic},
    {"eu", L::Basque},
    {"be", L::Belarusian},
    {"bg", L::Bulgarian},
    {"ptbr", L::BrazilianPortuguese},
    {"ca", L::Catalan},
    {"cs", L::Czech},
    {"da", L::Danish},
    {"de", L::German},
    {"el", L::Greek},
    {"en", L::English},
    {"es", L::Spanish},
    {"et", L::Estonian},
    {"fo", L::Faroese},
    {"fi", L::Finnish},
    {"fr", L::French},
    {"he", L::Hebrew},
    {"hu", L::Hungarian},
    {"id", L::Indonesian},
    {"is", L::Icelandic},
    {"it", L::Italian},
    {"ja", L::Japanese},
    {"ko", L::Korean},
    {"lv", L::Latvian},
    {"lt", L::Lithuanian},
    {"nl", L::Dutch},
    {"no", L::Norwegian},
    {"pl", L::Polish},
    {"pt", L::Portuguese},
    {"ro", L::Romanian},
    {"ru", L::Russian},
    {"sr", L::Serbian},
    {"sk", L::Slovak},
    {"sl", L::Slovenian},
    {"sv", L::Swedish},
    {"th", L::Thai},
    {"tr", L::Turkish},
    {"uk", L::Ukrainian},
    {"vi", L::Vietnamese},
    {"zh", L::Chinese},
};
constexpr int32_t kMemberCount = static_cast<int32_t>(sizeof(kMembers) / sizeof(kMembers[0]));
} // namespace languageiddetail
using namespace languageiddetail;

PRAVIX_DEFINE_ENUM(Game::LanguageId, "Game.dll", "Game", "LanguageId")
{
    for (const Member& member : kMembers)
        c.Literal(member.name, member.id);
}

namespace Game
{
int32_t LanguageIds::Count()
{
    return kMemberCount;
}

LanguageId LanguageIds::At(int32_t position)
{
    return kMembers[position].id;
}

pravix::String* LanguageIds::NameOf(LanguageId id)
{
    pravix::String* name = pravix::Enum::GetName(id);
    return name != nullptr ? name : pravix::Int32::ToString(static_cast<int32_t>(id));
}

bool LanguageIds::TryFind(pravix::String* name, LanguageId& id)
{
    return pravix::Enum::TryParse(name, id);
}
} // namespace Game
