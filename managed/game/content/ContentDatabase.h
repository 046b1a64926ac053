#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/CompletedEntryList.h"

namespace Game
{
// The entry being played, the kind of its sub-entry, and which entries the player has completed in the
// current stage (the services' list, kept in the game-data store per stage); it answers which entries can be
// started now.
class ContentDatabase : public CompletedEntryList
{
public:
    ContentDatabase() = delete;

    using EntryList = pravix::List<pravix::Ref<ContentEntry>>;

    // An entry of this stage name is offered in every stage.
    static constexpr pravix::TextConstant<"anyStage"> AnySlotName{};

    // The first open entry of the current stage of each special kind; null without a stage record.
    static ContentEntry* FindOpenFlagAEntry();
    static ContentEntry* FindOpenFlagBEntry();
    // A flagA entry alone; else the flagB entry once enough entries are completed, then the open plain
    // entries in the stage's order.
    static EntryList* GetAvailableEntries();
    // Makes the entry current with its first sub-entry kind; an entry without kinds raises
    // ArgumentOutOfRangeException and changes nothing.
    static int32_t SetCurrentEntry(ContentEntry* entry);

    // Records the current entry's completion, reports its achievements and moves on: to the next entry,
    // when the entry names one, else to the menu. The completed list is saved before the next entry loads,
    // so a next entry that fails to load keeps the completion. Without a current entry it raises
    // InvalidOperationException and changes nothing.
    static void CompleteCurrentEntry();
    static constexpr pravix::TextConstant<"completedEntryCount"> CompletedCountKey{};
    static constexpr pravix::TextConstant<"Menu"> MenuScene{};
    static constexpr pravix::TextConstant<"Battle"> GameScene{};
    // In the stage with this number, an entry whose name holds one of the two fragments reports its own
    // achievement.
    static constexpr int32_t kFragmentStage = 5;
    static constexpr pravix::TextConstant<"Summit"> FirstStageFragment{};
    static constexpr pravix::TextConstant<"Depths"> SecondStageFragment{};
    // An entry whose name holds this, finished with a roster member whose trait's object name holds the
    // member fragment, reports once the stored flag is still false.
    static constexpr pravix::TextConstant<"Reunion"> RosterEntryFragment{};
    static constexpr pravix::TextConstant<"Wanderer"> RosterMemberFragment{};
    static constexpr pravix::TextConstant<"reunionReported"> RosterReportedKey{};

    // The two scenes that change with the upgrades: each takes a suffix by which upgrade is effective.
    static constexpr pravix::TextConstant<"Harbour"> UpgradedSceneA{};
    static constexpr pravix::TextConstant<"Keep"> UpgradedSceneB{};
    static constexpr pravix::TextConstant<"Lighthouse"> FirstSuffixUpgrade{};
    static constexpr pravix::TextConstant<"Watchtower"> SecondSuffixUpgrade{};
    // Any other name comes back as it is.
    static pravix::String* ResolveSceneName(pravix::String* name);

    // Makes the entry of that name from its prefab, reads its head from the text tables and queues its
    // script in place of the director's; the new entry, not made current. A cell that does not parse stops
    // the load with its error (the script read so far stays queued).
    static ContentEntry* LoadScriptedEntry(pravix::String* name);
    // Every line of every sub-entry, whose first lines' texts are given, from the table under the key
    // prefix into the director's queue, which it replaces. After either load, failed ones too, the
    // player's saved language is current again.
    static void ContentTableLoader(NameList* firstTexts, ContentEntry* entry, pravix::String* tableName,
                                   pravix::String* keyPrefix);
    // The sub-entry kind of exactly that name; an unknown name logs an error and is kind 0.
    static int32_t ParseSubEntryKind(pravix::String* text);
    // True when the text, lower-cased, is the true word.
    static bool ParseFlag(pravix::String* text);

    static inline pravix::Ref<ContentEntry> currentEntry;
    static inline int32_t currentSubEntryKind = 0;
    // The code of the part whose script the director plays.
    static inline int32_t currentPartCode = 0;

private:
    static bool IsOpenSpecial(ContentEntry* entry, bool ContentEntry::*flag);
    static bool IsOpenPlain(ContentEntry* entry);
    static ContentEntry* FindOpen(bool ContentEntry::*flag);
};
} // namespace Game
