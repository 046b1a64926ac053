// GameStateHub's records: the battle saved and restored, the battle left by a quit and resumed at its round,
// the round's state, the stage's end and clearing test, and the battle's outcome in the log
// (GameStateHubRecord.cpp, GameStateHubResume.cpp, GameStateHubRoundState.cpp). Part of the class body:
// GameStateHub.h includes it inside the class, so it is kept in the class's own form.
// clang-format off
public:
    // Every active unit behind the party takes kDefeatAmount from the active unit through its resolver, every
    // board object of the layout drops to 0 and the active unit waits. Reached by name from a UI binding.
    PRAVIX_MESSAGE(void, DefeatNonPartyUnits);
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

    static constexpr pravix::TextConstant<"battleStageName{0}"> StageNameKeyPattern{};
    static constexpr pravix::TextConstant<"battleRecord"> BattleKey{};
    // The entry, stage and round of a battle left by the application's quit.
    static constexpr pravix::TextConstant<"battleInProgressEntry"> InProgressEntryKey{};
    static constexpr pravix::TextConstant<"battleInProgressStage"> InProgressStageKey{};
    static constexpr pravix::TextConstant<"battleInProgressRound"> InProgressRoundKey{};
    // The opposing units that came as reinforcements: identifier to content index; and the set-up count.
    static constexpr pravix::TextConstant<"battleInProgressReinforcements"> InProgressReinforcementsKey{};
    static constexpr pravix::TextConstant<"battleInProgressSetUp"> InProgressSetUpKey{};
    // "<stage>:<goal>" to 1 for each completed goal of the stages before the recorded one, 0 otherwise.
    static constexpr pravix::TextConstant<"battleInProgressGoals"> InProgressGoalsKey{};
    // The round's state (RecordRoundStart); a record without it resumes with fresh draws.
    static constexpr pravix::TextConstant<"battleInProgressState"> InProgressStateKey{};
    // The party's units: identifier to the roster index of their member.
    static constexpr pravix::TextConstant<"battleInProgressMembers"> InProgressMembersKey{};
    static constexpr pravix::TextConstant<"round"> RoundStateRoundKey{};
    static constexpr pravix::TextConstant<"stage"> RoundStateStageKey{};
    static constexpr pravix::TextConstant<"setUp"> RoundStateSetUpKey{};
    static constexpr pravix::TextConstant<"random"> RoundStateRandomKey{};
    static constexpr pravix::TextConstant<"goal"> RoundStateGoalKey{};
    // The stage whose record SaveBattle had stored as the round began: a later stage's first round begins
    // before its stage's start has shown the goals and stored the record.
    static constexpr pravix::TextConstant<"savedStage"> RoundStateSavedStageKey{};
    static constexpr pravix::TextConstant<"unit:"> UnitKeyPrefix{};
    static constexpr pravix::TextConstant<":x"> UnitXSuffix{};
    static constexpr pravix::TextConstant<":y"> UnitYSuffix{};
    static constexpr pravix::TextConstant<":value"> UnitValueSuffix{};
    static constexpr pravix::TextConstant<":look"> UnitLookSuffix{};
    static constexpr pravix::TextConstant<"battleBoardAnimation:"> BoardAnimationPrefix{};
    static constexpr pravix::TextConstant<"battleMusic"> MusicKey{};
    static constexpr pravix::TextConstant<"battleGauge"> CarriedValueKey{};
    static constexpr pravix::TextConstant<"Intro"> IntroMusicMarker{};
    static constexpr pravix::TextConstant<"Loop"> LoopMusicMarker{};
    static constexpr pravix::TextConstant<"appear"> AppearAnimation{};
    static constexpr pravix::TextConstant<"Leader"> LeaderMarkText{};
    static constexpr pravix::TextConstant<"GameStateHub: recorded"> RecordedUnitText{};
    static constexpr pravix::TextConstant<"GameStateHub: resumed"> ResumedUnitText{};
    static constexpr pravix::TextConstant<"GameStateHub: at the end,"> FinalUnitText{};
    // "GameStateHub: recorded round <n> of stage <s> for the next launch", "GameStateHub: resumed at round
    // <n> of stage <s>" (s from 1).
    static constexpr pravix::TextConstant<"GameStateHub: recorded round "> RecordedRoundText{};
    static constexpr pravix::TextConstant<"GameStateHub: resumed at round "> ResumedRoundText{};
    static constexpr pravix::TextConstant<" of stage "> OfStageText{};
    static constexpr pravix::TextConstant<" for the next launch"> NextLaunchText{};
    static pravix::String* NoRoundStateText()
    {
        return pravix::Literal<"GameStateHub: the record holds no state of its round (an older save): the battle "
                               "resumes with fresh draws and the foes' aims anew">();
    }
    static constexpr pravix::TextConstant<"GameStateHub: the battle resumes from its record"> BattleResumedText{};

private:
    // Every unit spent for the rest of the stage; the party restored when restoreOnStageEnd.
    void SpendUnits();
    void RestoreUnit(GridUnit* unit);
    pravix::String* UnitKey(GridUnit* unit, pravix::String* part);
// clang-format on
