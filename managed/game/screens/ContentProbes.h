#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/content/ContentEntry.h"

namespace Game
{
// What the probes write to the engine log, and the scene the content probe loads beside its own.
struct ProbeText
{
    static constexpr pravix::TextConstant<"ProbeOverlay"> ProbeSceneName{};
    static constexpr pravix::TextConstant<"Content probe: listing the entries"> ProbeMessageStart{};
    static constexpr pravix::TextConstant<"Content probe: goals built"> ProbeMessageBuilt{};
    static constexpr pravix::TextConstant<"Content probe: entry "> ProbeEntryPrefix{};
    static constexpr pravix::TextConstant<" is "> ProbeEntryInfix{};
    static constexpr pravix::TextConstant<"Content probe: every entry listed"> ProbeMessageListed{};
    static constexpr pravix::TextConstant<"Content probe: current entry "> ProbeMessageCurrent{};
    static constexpr pravix::TextConstant<"Content probe: no entry to make current"> ProbeMessageNoEntry{};
    static constexpr pravix::TextConstant<"Content probe: reading the stage again"> ProbeMessageReload{};
    static constexpr pravix::TextConstant<"Stage probe: the final entry is done"> ProbeMessageSlotFound{};
    static constexpr pravix::TextConstant<"Stage probe: moved to the next stage"> ProbeMessageAdvanced{};
    static constexpr pravix::TextConstant<"Stage probe: there is no next stage"> ProbeMessageNotAdvanced{};
    static constexpr pravix::TextConstant<"Stage probe: the final entry is not done"> ProbeMessageSlotMissing{};
};

// Lists the entries the content database offers now, with their goals built, makes the first current and
// hides its object; it also starts loading the probe scene beside the open ones, without waiting.
class ContentListProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ContentListProbe, TessalyEngine::PravixBehaviour)
public:
    ContentListProbe() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(entries, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<ContentEntry>>>);
    PRAVIX_FIELD(hideWhenDone, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};

// Reads the current stage's record again; nothing in the game's flow calls it.
class ContentReloadProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ContentReloadProbe, TessalyEngine::PravixBehaviour)
public:
    ContentReloadProbe() = default;

    static void Reload();
};

// Names the current stage and, once its final entry is done, moves on to the next stage.
class SlotNameProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SlotNameProbe, TessalyEngine::PravixBehaviour)
public:
    SlotNameProbe() = default;

    PRAVIX_MESSAGE(void, Start);
    // What Start does with its configured name, for the menu that names the stage it plays; true when the
    // campaign moved on to a stage that exists.
    static bool NameStage(pravix::String* name);

    PRAVIX_FIELD(slotName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
