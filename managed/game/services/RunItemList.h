#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GameItem;

// The items the player takes into the next run, as the shop lists them.
class RunItemList : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RunItemList, TessalyEngine::PravixBehaviour)
public:
    RunItemList();

    static constexpr pravix::TextConstant<"RunItemList"> ObjectName{};
    // The scene's list, made empty when there is none.
    static RunItemList* Instance();
    PRAVIX_MESSAGE(void, Awake);

    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GameItem>>>);

private:
    static inline pravix::Ref<RunItemList> s_Instance;
};
} // namespace Game
