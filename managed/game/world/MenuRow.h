#pragma once

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// A horizontal row of menu entries: its active entries centred on 0, 30 apart, a controller cursor moved
// along them by the stick, and panels opened through the panel registry. The row holds the pointer
// picker's focus from its start until it is disabled. Main thread only.
class MenuRow : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MenuRow, TessalyEngine::PravixBehaviour)
public:
    using ObjectList = pravix::List<pravix::Ref<TessalyEngine::GameObject>>;
    using TransformList = pravix::List<pravix::Ref<TessalyEngine::Transform>>;

    MenuRow() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDisable);

    // Hides every shown panel but the named one and the overlay, then shows the named one.
    static void ShowPanel(pravix::String* name);

    // A set flag hides the whole row.
    static constexpr pravix::TextConstant<"menuRowHidden"> HideKey{};
    static constexpr pravix::TextConstant<"menuShopOpen"> ExtraKeyA{};
    static constexpr pravix::TextConstant<"menuWorkshopOpen"> ExtraKeyB{};
    static constexpr pravix::TextConstant<"menuMailOpen"> ExtraKeyC{};
    // Panels the row's start leaves shown.
    static pravix::String* KeptPanelA();
    static constexpr pravix::TextConstant<"Status"> KeptPanelB{};
    // The panel the second face button opens.
    static constexpr pravix::TextConstant<"Options"> OptionsPanel{};

    static constexpr float kSpacing = 30.0f;
    static constexpr float kStickThreshold = 0.9f;
    static constexpr int32_t kTogglePanelCode = 18;
    static constexpr int32_t kOptionsCode = 17;

    PRAVIX_FIELD(extraA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(extraB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(extraC, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(entries, pravix::kFieldPublic, pravix::Ref<ObjectList>);
    PRAVIX_FIELD(activeEntries, pravix::kFieldPublic, pravix::Ref<TransformList>);
    PRAVIX_FIELD(selected, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(stickLatch, pravix::kFieldPublic, bool) = false;

private:
    void PlaceEntries();
    void MoveCursor();
};
} // namespace Game
