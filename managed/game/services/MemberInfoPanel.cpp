#include "managed/game/services/MemberInfoPanel.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(MemberInfoPanel, TessalyEngine::PravixBehaviour)
{
    c.Field("views", &Game::MemberInfoPanel::views);
    c.StaticField("shownMember", &Game::MemberInfoPanel::shownMember);
    c.StaticField("shownIndex", &Game::MemberInfoPanel::shownIndex);
    c.StaticField("selectedSlot", &Game::MemberInfoPanel::selectedSlot);
    c.StaticField("instance", &Game::MemberInfoPanel::instance);
}

namespace Game
{
MemberInfoPanel::MemberInfoPanel() : views(pravix::NewObject<pravix::List<pravix::Ref<SpriteView>>>()) {}
} // namespace Game
