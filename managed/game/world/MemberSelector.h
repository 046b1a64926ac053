#pragma once

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Chooses the roster member the member screens show: the marker moves onto the chosen option and the
// profile keeps its index. It starts on the third option. Main thread only.
class MemberSelector : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MemberSelector, TessalyEngine::PravixBehaviour)
public:
    using ObjectList = pravix::List<pravix::Ref<TessalyEngine::GameObject>>;

    MemberSelector() = default;

    PRAVIX_MESSAGE(void, Start);
    // Reached by the options' buttons with their index; an index with no option is reported and ignored.
    PRAVIX_MESSAGE(void, Select, int32_t index);
    // Hides the selector and shows the member's panel.
    PRAVIX_MESSAGE(void, Close);

    static constexpr int32_t kFirstChoice = 2;
    static constexpr pravix::TextConstant<"MemberInfo"> MemberPanel{};

    PRAVIX_FIELD(options, pravix::kFieldPublic, pravix::Ref<ObjectList>);
    PRAVIX_FIELD(marker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
