#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The panel on which the shown roster member makes one of four choices; its buttons send Choose with the
// option's index, and every answer moves on to the next panel.
class MemberChoicePanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MemberChoicePanel, TessalyEngine::PravixBehaviour)
public:
    MemberChoicePanel() = default;

    static constexpr const char* kChoiceTexts[] = {"bold", "careful", "swift", "steady"};
    static constexpr pravix::TextConstant<"MemberChoice"> ChoicePanelName{};
    static constexpr pravix::TextConstant<"MemberSummary"> NextPanelName{};

    // An index outside 0 to 3 changes no member.
    PRAVIX_MESSAGE(void, Choose, int32_t index);
    // Through the panel registry's panels; a missing panel raises KeyNotFoundException.
    static void AdvancePanels();
};
} // namespace Game
