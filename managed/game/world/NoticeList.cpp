#include "managed/game/world/NoticeList.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(NoticeList, TessalyEngine::PravixBehaviour) {}

namespace Game
{
NoticeList::NoticeList() : unlockedNotices(pravix::New<Entries>()) {}

NoticeList* NoticeList::Instance()
{
    if (NoticeList* found = TessalyEngine::Object::FindOneOfType<NoticeList>())
        return found;
    return pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<NoticeList>();
}

int32_t NoticeList::CountUnread() const
{
    int32_t unread = 0;
    for (int32_t i = 0; i < unlockedNotices->Count(); i++)
        unread += (*unlockedNotices)[i]->read ? 0 : 1;
    return unread;
}
} // namespace Game
