#include "managed/game/battle/ClipByListCount.h"

#include "managed/engine/Input.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/world/NoticeList.h"

GAME_CLASS(ClipByListCount, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void ClipByListCount::Start()
{
    source = TessalyEngine::Object::FindOneOfType<NoticeList>();
    panel = GetComponent<KitePanel>();
}

void ClipByListCount::Update()
{
    if (!TessalyEngine::Input::GetKeyDownString(RelayoutKey()))
        return;
    const int32_t rows = TessalyEngine::Object::IsAlive(source) ? source->unlockedNotices->Count() : 0;
    TessalyEngine::Vector4 region = panel->GetClipRegion();
    region.w = baseHeight - rowHeight * static_cast<float>(rows);
    panel->SetClipRegion(region);
    TessalyEngine::Transform* t = GetTransform();
    const TessalyEngine::Vector3 at = t->GetLocalPosition();
    t->SetLocalPosition(TessalyEngine::Vector3(at.x, 0, at.z));
}
} // namespace Game
