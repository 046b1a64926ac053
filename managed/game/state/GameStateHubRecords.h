// GameStateHub's records: the battle saved and restored, the battle left by a quit and resumed at its round,
// the round's state, the stage's end and clearing test, and the battle's outcome in the log
// (GameStateHubRecord.cpp, GameStateHubResume.cpp, GameStateHubRoundState.cpp). Part of the class body:
// GameStateHub.h includes it inside the class, so it is kept in the class's own form.
// clang-format off
public:
    // Every active unit behind the party takes kDefeatAmount from the active unit through its resolver, every
    // board object of the layout drops to 0 and the active unit waits. Reached by name from a UI binding.
    void DefeatNonPartyUnits();
    static constexpr int32_t kDefeatAmount = 9999;

    // The current and next campaign stage's names kept in the store across the battle, and put back.
    static void StoreStageNames();
    static void RestoreStageNames();
    // The battle's units, board objects, music and gauge into the store; and back after a lost battle.
    void SaveBattle();
    void ResumeBattle();
    // ResumeBattle's restore with the round loop starting at the given round, the units from the given record
    // (the stored battle record when none is given).
    void RestoreBattle(int32_t round, GameDataStore::IntMap* unitRecord = nullptr);
    // A battle left by the application's quit (GameStateHubResume.cpp): recorded as its current round began,
    // for the next launch, which resumes it in place of the fresh stage when the battle start reaches the
    // record. Nothing before the first round or after the battle's end.
    void RecordBattleInProgress();
    // True once when the store holds a record of this entry left at the stage the battle start has reached;
    // the mark is taken, so a later quit records afresh. A record of another entry or stage is dropped.
    // A record left in a later stage counts too: the stages before it were cleared in the earlier launch.
    // The round's state and the party's members come back too, null for a record written before they were
    // kept.
    bool TakeBattleInProgress(int32_t& stage, int32_t& round, pravix::Ref<GameDataStore::IntMap>& reinforcements,
                              pravix::Ref<GameDataStore::IntMap>& goals, pravix::Ref<GameDataStore::IntMap>& state,
                              pravix::Ref<GameDataStore::IntMap>& members);
    // A record of this entry with its round's state brings the party back itself, so the battle start need
    // not play the opening that brings it; an older one is taken after the opening, as it always was.
    bool HasRoundStateRecord();
    // The taken record played back: the stages before the recorded one are passed as cleared (their goals as
    // the record left them, their per-stage clearing entries used up), the reinforcements the quit left on the
    // board come again (by content index, under their recorded identifiers), then the battle is restored at
    // the round and every unit holds its cell.
    // The opening is not played again: its scripts up to the recorded stage are dropped, and the round loop
    // starts with the recorded round's state put back. A round begun under its stage's start (a later stage's
    // first) has the rest of that start run again over it.
    pravix::Routine MakeBattleResumeRoutine(int32_t stage, int32_t round, GameDataStore::IntMap* reinforcements,
                                            GameDataStore::IntMap* goals, GameDataStore::IntMap* state,
                                            GameDataStore::IntMap* members);
    // What the quit records is the battle as its current round began (GameStateHubRoundState.cpp): a round
    // played again from there, with the same draws, the foes' threat lists, the units' charges, cooldowns and
    // effects' counts, the goals' progress and the hub's counts, goes on as the run never left does.
    void RecordRoundStart();
    void ApplyRoundState(GameDataStore::IntMap* state);
    // The round loop's first step after a resume: the recorded state back (or a warning that the record has
    // none), then the resumed round and units in the log.
    void ResumeRecordedRound();
    // A countdown that had fired before the recorded round: its target as the break left it (gone, its cell
    // free, off the stage's list), without the break's reward, which the round's state already counts.
    void BreakTargetQuietly(CountdownMarker* marker);
    // The unit record SaveBattle stores, of the units present now; the round's state holds one too.
    GameDataStore::IntMap* MakeUnitRecord();
    // "<what> <id> on cell (x, y) with <health> of <maximum>".
    static pravix::String* UnitLine(pravix::String* what, GridUnit* unit);
    // Set by RecordRoundStart as each round begins: the round start's record; pendingRoundState is the state a
    // resume hands the round loop.
    pravix::Ref<GameDataStore::IntMap> roundState;
    pravix::Ref<GameDataStore::IntMap> roundReinforcements;
    pravix::Ref<GameDataStore::IntMap> roundMembers;
    pravix::Ref<GameDataStore::IntMap> roundEarlierGoals;
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> roundUnitLines;
    pravix::Ref<GameDataStore::IntMap> pendingRoundState;
    // The stage SaveBattle last stored the record of.
    int32_t savedStage = -1;
    // Set by the resume, taken by the round loop's first step.
    bool resumePending = false;
    // One stage passed as cleared on resuming: its goals take the recorded completion, the entry's clearing
    // list for the stage's kind its first entry off, as the stage-clear test takes it.
    void PassClearedStage(GameDataStore::IntMap* goals);
    // "GameStateHub: <what> <id> on cell (x, y) with <health> of <maximum>" for each present unit.
    void LogUnits(pravix::String* what);
    // The battle's end in the log: each present unit as LogUnits gives it, then each goal of the stages met.
    // After a stage end, the units that end cleared from the board are named too, as they left it.
    void LogOutcome(bool afterStageEnd = false);
    // The board as a stage ends, before its opposing side leaves: each unit on it, with its line for the
    // ones about to be cleared (none for the ones that stay, which are logged as they end).
    void KeepStageEndBoard();
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> stageEndUnits;
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> stageEndLines;
    // Set-up order of the battle's units, the number in their launch-independent identifiers: raised by each
    // unit's set-up, put back by the resume.
    int32_t unitsSetUp = 0;
    // The stage's listed board objects stand again with their cells' kind for the mode.
    void ResetStageObjects();
    // The round loop stops and every unit is spent; the party is restored when restoreOnStageEnd.
    void EndStage();
    // The battle mode's test of the current stage; a cleared stage's units are spent as EndStage spends them,
    // the round loop left to the stage progression.
    bool IsStageCleared();

    static pravix::String* StageNameKeyPattern() { return pravix::Literal<"battleStageName{0}">(); }
    static pravix::String* BattleKey() { return pravix::Literal<"battleRecord">(); }
    // The entry, stage and round of a battle left by the application's quit.
    static pravix::String* InProgressEntryKey() { return pravix::Literal<"battleInProgressEntry">(); }
    static pravix::String* InProgressStageKey() { return pravix::Literal<"battleInProgressStage">(); }
    static pravix::String* InProgressRoundKey() { return pravix::Literal<"battleInProgressRound">(); }
    // The opposing units that came as reinforcements: identifier to content index; and the set-up count.
    static pravix::String* InProgressReinforcementsKey() { return pravix::Literal<"battleInProgressReinforcements">(); }
    static pravix::String* InProgressSetUpKey() { return pravix::Literal<"battleInProgressSetUp">(); }
    // "<stage>:<goal>" to 1 for each completed goal of the stages before the recorded one, 0 otherwise.
    static pravix::String* InProgressGoalsKey() { return pravix::Literal<"battleInProgressGoals">(); }
    // The round's state (RecordRoundStart); a record without it resumes with fresh draws.
    static pravix::String* InProgressStateKey() { return pravix::Literal<"battleInProgressState">(); }
    // The party's units: identifier to the roster index of their member.
    static pravix::String* InProgressMembersKey() { return pravix::Literal<"battleInProgressMembers">(); }
    static pravix::String* RoundStateRoundKey() { return pravix::Literal<"round">(); }
    static pravix::String* RoundStateStageKey() { return pravix::Literal<"stage">(); }
    static pravix::String* RoundStateSetUpKey() { return pravix::Literal<"setUp">(); }
    static pravix::String* RoundStateRandomKey() { return pravix::Literal<"random">(); }
    static pravix::String* RoundStateGoalKey() { return pravix::Literal<"goal">(); }
    // The stage whose record SaveBattle had stored as the round began: a later stage's first round begins
    // before its stage's start has shown the goals and stored the record.
    static pravix::String* RoundStateSavedStageKey() { return pravix::Literal<"savedStage">(); }
    static pravix::String* UnitKeyPrefix() { return pravix::Literal<"unit:">(); }
    static pravix::String* UnitXSuffix() { return pravix::Literal<":x">(); }
    static pravix::String* UnitYSuffix() { return pravix::Literal<":y">(); }
    static pravix::String* UnitValueSuffix() { return pravix::Literal<":value">(); }
    static pravix::String* UnitLookSuffix() { return pravix::Literal<":look">(); }
    static pravix::String* BoardAnimationPrefix() { return pravix::Literal<"battleBoardAnimation:">(); }
    static pravix::String* MusicKey() { return pravix::Literal<"battleMusic">(); }
    static pravix::String* CarriedValueKey() { return pravix::Literal<"battleGauge">(); }
    static pravix::String* IntroMusicMarker() { return pravix::Literal<"Intro">(); }
    static pravix::String* LoopMusicMarker() { return pravix::Literal<"Loop">(); }
    static pravix::String* AppearAnimation() { return pravix::Literal<"appear">(); }
    static pravix::String* LeaderMarkText() { return pravix::Literal<"Leader">(); }
    static pravix::String* RecordedUnitText() { return pravix::Literal<"GameStateHub: recorded">(); }
    static pravix::String* ResumedUnitText() { return pravix::Literal<"GameStateHub: resumed">(); }
    static pravix::String* FinalUnitText() { return pravix::Literal<"GameStateHub: at the end,">(); }
    // "GameStateHub: recorded round <n> of stage <s> for the next launch", "GameStateHub: resumed at round
    // <n> of stage <s>" (s from 1).
    static pravix::String* RecordedRoundText() { return pravix::Literal<"GameStateHub: recorded round ">(); }
    static pravix::String* ResumedRoundText() { return pravix::Literal<"GameStateHub: resumed at round ">(); }
    static pravix::String* OfStageText() { return pravix::Literal<" of stage ">(); }
    static pravix::String* NextLaunchText() { return pravix::Literal<" for the next launch">(); }
    static pravix::String* NoRoundStateText()
    {
        return pravix::Literal<"GameStateHub: the record holds no state of its round (an older save): the battle "
                               "resumes with fresh draws and the foes' aims anew">();
    }
    static pravix::String* BattleResumedText()
    {
        return pravix::Literal<"GameStateHub: the battle resumes from its record">();
    }

private:
    // Every unit spent for the rest of the stage; the party restored when restoreOnStageEnd.
    void SpendUnits();
    void RestoreUnit(GridUnit* unit);
    pravix::String* UnitKey(GridUnit* unit, pravix::String* part);
// clang-format on
