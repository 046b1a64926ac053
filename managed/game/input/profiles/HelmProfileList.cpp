#include "managed/game/input/profiles/HelmProfileList.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/profiles/HelmBuiltInProfile.h"

GAME_CLASS(HelmProfileList, TessalyEngine::ScriptableObject) {}

namespace Game
{
pravix::Array<pravix::Ref<pravix::String>>* HelmProfileList::ProfileNames()
{
    static pravix::Array<pravix::Ref<pravix::String>>* const s_Names = []
    {
        auto* names = pravix::Array<pravix::Ref<pravix::String>>::New(kHelmBuiltInProfileCount);
        pravix::NewHandle(names, pravix::HandleKind::kStrong);
        for (int32_t i = 0; i < kHelmBuiltInProfileCount; i++)
            (*names)[i] = pravix::Str(HelmBuiltInProfileClassName(i));
        return names;
    }();
    return s_Names;
}
} // namespace Game
