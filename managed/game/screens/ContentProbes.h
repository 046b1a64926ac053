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
    static pravix::String* ProbeSceneName() { return pravix::Literal<"ProbeOverlay">(); }
    static pravix::String* ProbeMessageStart() { return pravix::Literal<"Content probe: listing the entries">(); }
    static pravix::String* ProbeMessageBuilt() { return pravix::Literal<"Content probe: goals built">(); }
    static pravix::String* ProbeEntryPrefix() { return pravix::Literal<"Content probe: entry ">(); }
    static pravix::String* ProbeEntryInfix() { return pravix::Literal<" is ">(); }
    static pravix::String* ProbeMessageListed() { return pravix::Literal<"Content probe: every entry listed">(); }
    static pravix::String* ProbeMessageCurrent() { return pravix::Literal<"Content probe: current entry ">(); }
    static pravix::String* ProbeMessageNoEntry()
    {
        return pravix::Literal<"Content probe: no entry to make current">();
    }
    static pravix::String* ProbeMessageReload() { return pravix::Literal<"Content probe: reading the stage again">(); }
    static pravix::String* ProbeMessageSlotFound() { return pravix::Literal<"Stage probe: the final entry is done">(); }
    static pravix::String* ProbeMessageAdvanced() { return pravix::Literal<"Stage probe: moved to the next stage">(); }
    static pravix::String* ProbeMessageNotAdvanced()
    {
        return pravix::Literal<"Stage probe: there is no next stage">();
    }
    static pravix::String* ProbeMessageSlotMissing()
    {
        return pravix::Literal<"Stage probe: the final entry is not done">();
    }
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
