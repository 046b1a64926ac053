#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"
#include "managed/game/uitoolkit/widgets/UIPopupList.h"

namespace Game
{
// Lists the interface's known languages in the popup on its object, the current one selected, and makes
// the picked one the interface's language.
class LanguagePopup : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LanguagePopup, TessalyEngine::PravixBehaviour)
public:
    LanguagePopup() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    void Refresh();
    static void OnSelectionChange();

    PRAVIX_FIELD(popup, pravix::kFieldPublic, pravix::Ref<UIPopupList>);

private:
    // Made once, for every popup.
    static inline pravix::Ref<EventDelegate::Handler> s_Handler;
};
} // namespace Game
