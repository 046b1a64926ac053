// GameStateHub's rounds and waves: the battle's start, its round loop and phases, the countdowns, the
// reinforcements, the stages and their end, and each frame's checks (GameStateHubFlow.cpp,
// GameStateHubStages.cpp, GameStateHubEntrySetUp.cpp, GameStateHubFrame.cpp). Part of the class body:
// GameStateHub.h includes it inside the class, so it is kept in the class's own form.
// clang-format off
public:
    // The intro's fast-forward while the feed holds the focus; after the intro the wait kept for the member
    // about to get control, the stage's goal checks, the keys and controls that switch the active unit, and
    // the loss once no party unit stands, which stops the round loop and shows the result panel.
    PRAVIX_MESSAGE(void, Update);
    static constexpr int32_t kTabKey = 9;
    static constexpr int32_t kReturnKey = 13;
    static constexpr int32_t kSpaceKey = 32;
    static constexpr int32_t kKeypadEnterKey = 271;
    static constexpr int32_t kFastForwardControl = 18;
    static constexpr int32_t kPreviousUnitControl = 21;
    static constexpr int32_t kNextUnitControl = 22;
    static constexpr float kTouchHoldSeconds = 0.7f;
    static constexpr float kFastForwardScale = 4.0f;
    static constexpr pravix::TextConstant<"MakeRoundLoop"> RoundLoopName{};
    // A wait (GridUnit::WaitPressed) is taken only from a member with control, which comes some frames after
    // the party's banner or the member's turn start has shown the player it is their turn. From KeepWaits
    // (the banner, a party unit's turn start) the hub keeps one pressed while the feed holds the focus, until
    // the other side's phase, a loss or an intro; TakeKeptWait, as the turn start hands control, ends the
    // keeping and answers whether one was kept, the feed still holding the focus.
    void KeepWaits();
    bool TakeKeptWait();

    // Prepares the battle: the intro's lock, the gauge, the stage names, the music, the board and the feed,
    // then starts the battle start. The result panel's restart calls it again.
    PRAVIX_MESSAGE(void, Start);
    // The current entry's battle state (GameStateHubEntrySetUp.cpp): the turn state, the stage names, the
    // entry's music and board.
    void SetUpEntry();
    // The entry's intro, 0.5 s, the first stage's goals begun, the director's opening, the stage objects,
    // the stage progression, the stage panel; then the record and the round loop. A battle the quit left with
    // its round's state goes straight into that round instead.
    pravix::Routine MakeBattleStartRoutine();
    // One round: the party's phase, the other side's, the countdowns and round actors; then a fresh copy of
    // itself by RoundLoopName. Started and stopped only by that name.
    PRAVIX_MESSAGE(pravix::Routine, MakeRoundLoop);
    // Nothing unless the stage is cleared (one frame then); a cleared stage goes to the next stage, or the
    // battle is won; a story entry moves on to its next entry.
    pravix::Routine MakeStageRoutine();
    // The entry a story entry moves on to: a next name ending in a digit as it stands, any other followed by
    // the current campaign stage's name.
    static pravix::String* NextStoryEntryName(pravix::String* next);
    // The reinforcements of a battle of the spawning mode, by its first spawn rule.
    pravix::Routine MakeRoundOpeningRoutine();
    // Every present unit's effects of the phase run; an effect that leaves no turn spends its unit's turn.
    pravix::Routine MakePhaseRoutine(int32_t phase);
    // Every countdown marker at no rounds left fires, in list order, one after the other.
    pravix::Routine MakeCountdownCheckRoutine();
    // The prefab over a black fade until its copy destroys itself (bounded); the fade always comes back.
    // Shown for a loss, the copy also goes once the battle is no longer lost (a retry or a restart), so the
    // battle taken up again is not hidden behind it.
    pravix::Routine MakeOverlayRoutine(TessalyEngine::GameObject* prefab, bool whileLost = false);
    // The active unit back on the cell its last move began from, free to act again; nothing unless it holds
    // control and has moved, or while another unit stands on that cell.
    pravix::Routine MakeUndoMoveRoutine();
    static pravix::Routine MakeWaitFrameRoutine();
    // Every party unit leaves standby and, with a roster member, charges its actions by its scaled stat.
    void ChargePartyActions();
    // The unit's turn, or that of the active unit another was switched to in it, is under way: what the
    // phase's wait on the unit's turn waits for.
    bool IsTurnRunning(GridUnit* unit);
    static constexpr pravix::TextConstant<"Loop"> MusicSuffix{};
    static constexpr pravix::TextConstant<"restore"> RestoreEffectName{};
    static constexpr pravix::TextConstant<"Battle Stage"> SceneObjectAName{};
    static constexpr pravix::TextConstant<"Battle Hud"> SceneObjectBName{};
    static constexpr pravix::TextConstant<"Battle Markers"> MarkerObjectName{};
    static constexpr pravix::TextConstant<"GameStateHub: the entry's intro: "> IntroLogText{};
    static constexpr pravix::TextConstant<"vanish_"> RemovalEffectPrefix{};
    static constexpr float kIntroPause = 0.5f;
    static constexpr float kPhasePause = 0.15f;
    static constexpr float kTurnPause = 0.1f;
    static constexpr float kStageFadeOutSeconds = 0.2f;
    static constexpr float kStageEndPause = 0.5f;
    static constexpr int32_t kPhaseGaugeAmount = 5;
    static constexpr float kSpawnPauseMin = 0.4f;
    static constexpr float kSpawnPauseMax = 0.6f;
    static constexpr float kOverlayOffset = 1000.0f;
    // The longest the flow waits on a turn, a panel or an overlay before it logs what it waited for and
    // goes on: two minutes of frames at 50 a second.
    static constexpr int32_t kFlowWaitFrames = 6000;

    static constexpr pravix::TextConstant<"GameStateHub: gave up waiting for the turn of "> TurnWaitText{};
    static constexpr pravix::TextConstant<"GameStateHub: gave up waiting for the stage panel to close"> StagePanelWaitText{};
    static constexpr pravix::TextConstant<"GameStateHub: gave up waiting for the overlay to end: "> OverlayWaitText{};
    static constexpr pravix::TextConstant<"GameStateHub: no spawn rules in entry "> NoSpawnRulesText{};
    static constexpr pravix::TextConstant<"GameStateHub: no spawn points in entry "> NoSpawnPointsText{};
    // "GameStateHub: reinforcement of type <type> at <point>", logged as each reinforcement starts.
    static constexpr pravix::TextConstant<"GameStateHub: reinforcement of type "> ReinforcementText{};
    static constexpr pravix::TextConstant<" at "> ReinforcementPointText{};
    static constexpr pravix::TextConstant<"GameStateHub: every spawn point's cell is taken; no more reinforcements this round"> NoFreeSpawnPointText{};
    // The battle's course in the log: "GameStateHub: the battle starts", "GameStateHub: stage <n> begins" and
    // "... cleared" (n from 1), "GameStateHub: round <n>: the party's phase" and "... the opponents' phase",
    // "GameStateHub: the battle is won" and "... is lost".
    static constexpr pravix::TextConstant<"GameStateHub: the battle starts"> BattleStartText{};
    static constexpr pravix::TextConstant<"GameStateHub: stage "> StageText{};
    static constexpr pravix::TextConstant<" begins"> StageBeginsText{};
    static constexpr pravix::TextConstant<" cleared"> StageClearedText{};
    static constexpr pravix::TextConstant<"GameStateHub: round "> RoundText{};
    static constexpr pravix::TextConstant<": the party's phase"> PartyPhaseText{};
    static constexpr pravix::TextConstant<": the opponents' phase"> OpponentsPhaseText{};
    static constexpr pravix::TextConstant<"GameStateHub: the battle is won"> BattleWonText{};
    static constexpr pravix::TextConstant<"GameStateHub: the battle is lost"> BattleLostText{};
    // "GameStateHub: round <n> of stage <s> starts at frame <f>" as each round begins, and "GameStateHub: the
    // phase starts at frame <f>" after each phase's line: where a replay stands in the battle.
    static constexpr pravix::TextConstant<" starts at frame "> RoundStartsText{};
    static constexpr pravix::TextConstant<"GameStateHub: the phase starts at frame "> PhaseFrameText{};
    // "GameStateHub: after round <n>, <id> on cell (x, y) with <health> of <maximum>" for each present unit.
    static constexpr pravix::TextConstant<"GameStateHub: after round "> AfterRoundText{};
    static constexpr pravix::TextConstant<"GameStateHub: a countdown marker with nothing to break: "> NoBreakableText{};

    // The battle's tallies, raised by the resolver and the actions and read by the goals; the round's record
    // keeps them.
    // The damage the party has taken, heals counting negative.
    int32_t sideZeroDamage = 0;
    // Board objects broken by hits.
    int32_t destroyedObjectCount = 0;

    // Raised each time a summon is inserted into the unit list.
    int32_t insertedUnits = 0;
    // The units of the joint assault under way.
    int32_t attackerCount = 0;

    // Whether a unit stands on the cell of the current layout's spawn point of that name; a name the layout
    // lacks is not taken.
    bool SpawnPointTaken(pravix::String* name);

private:
    void BeginStageGoals();
    // Logs the text with the number between the prefix and the suffix.
    static void LogNumbered(pravix::String* prefix, int32_t number, pravix::String* suffix);
    // The rule's spawn points a reinforcement may take: none whose board cell holds a unit or that this
    // opening already chose. A name the board lacks stays, for the spawn routine to report.
    pravix::List<pravix::Ref<pravix::String>>* OpenSpawnPoints(SpawnRule* rule,
                                                               pravix::List<pravix::Ref<pravix::String>>* chosen);
    void ZoomIfCamera(bool in);
    // The feed's stage panel shown, and waited for until it hides itself.
    pravix::Routine ShowStagePanel();
    // The stage panel of the feed, shown revealing the stage's goals at its end and plainly at its start.
    TessalyEngine::GameObject* PrepareStagePanel(bool reveal);
    pravix::Routine WaitWhileShown(TessalyEngine::GameObject* panel, pravix::String* what = StagePanelWaitText());
    // While the unit's turn runs; a unit gone or switched off in its turn ends the wait, its flag cleared.
    pravix::Routine WaitForTurn(GridUnit* unit);
    pravix::Routine RunStoryEnd();
    pravix::Routine RunStageEnd();
    // A wave's counts from nothing, as a stage's end and a restored battle begin one: the battle's value and
    // time, the action, walk and defeat counts, the event flag and the drop list's attempts; the round as given.
    void ResetWaveCounts(int32_t round);
    // The rest of a later stage's start, which its first round begins under: the stage's goals shown until
    // they are closed, then the stage's record stored and the HUD shown.
    pravix::Routine RunStageStart();
    void ClearOpposingSide();
    void StoreVictory();
    // The loss in the profile's result record, in place of whatever an earlier battle left there, for the
    // entry's closing scene to tell.
    void StoreDefeat();
    void UpdateFastForward(HelmDevice* device);
    // Each frame: a wait pressed while keepingWaits is set sets waitKept.
    void KeepWaitPress(bool feedFocused);
    bool keepingWaits = false;
    bool waitKept = false;
    void CheckStageGoals();
// clang-format on
