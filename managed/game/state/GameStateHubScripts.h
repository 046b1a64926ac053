// GameStateHub's scripts: the routines the director's scene-script steps wait for, on the board's cells and
// objects and on its units, their arrivals and departures, and a listed unit's introduction
// (GameStateHubScriptRoutines.cpp, battle/HubUnitCommands.cpp, battle/HubArrivals.cpp, battle/HubDepartures.cpp,
// battle/HubUnitIntro.cpp). Part of the class body: GameStateHub.h includes it inside the class, so it is kept in
// the class's own form.
// clang-format off
public:
    // The scene scripts' board commands: the cell (x, y), when there is one, closed (kind 0, hidden) or
    // opened (shown, kind 1); every widget under the named object fading to the alpha over 0.5 s.
    static pravix::Routine MakeCellSwitchRoutine(bool closed, float x, float y);
    static pravix::Routine MakeFadeObjectRoutine(pravix::String* objectName, float alpha);
    // A placement of a scene script's spawn entry and a named unit's focus: routines the script waits for
    // that hold what they were given (the placement its hub too) and end in their first step.
    pravix::Routine MakePlacementRoutine(int32_t value, int32_t order, pravix::Object* subject, bool flag,
                                         int32_t count, pravix::Object* place, float amount);
    static pravix::Routine MakeNamedFocusRoutine(pravix::String* unitName);
    // The camera to the cell of the board's focus point: the first two number fields of that scene object.
    static pravix::Routine MakePanToBoardFocusRoutine();

    // The director's unit commands (bodies in battle/). A kind is the director's character value; 9 names a
    // listed unit of the content lists and 15 a memberless unit by its content index. A command that finds
    // nobody logs what it looked for and ends.
    // The unit's view plays the animation, the routine waits its frames at 10 a second, then a next animation
    // (when named) loops and the seconds pass.
    pravix::Routine MakeUnitAnimationRoutine(int32_t kind, int32_t index, pravix::String* name, bool loop,
                                             int32_t framesPerSecond, pravix::String* nextName, float seconds);
    // Neither flag: the walk by path. Otherwise the unit leaves its cell with the vanish look, walks straight
    // to the cell's stand point unless snapped (the camera following when told), and takes the cell. Last it
    // faces the sign's way.
    pravix::Routine MakeMoveUnitRoutine(int32_t kind, bool facingSign, bool snap, bool walk, int32_t index, bool camera,
                                        float x, float y);
    // A hit or heal of the fraction of the unit's maximum, resolved with its number shown; nobody, nothing.
    pravix::Routine MakeHitFractionRoutine(int32_t character, float fraction);
    pravix::Routine MakeHealFractionRoutine(int32_t character, float fraction);
    // firstStage takes the flag; every party view but the memberless ones outside the transforming content
    // indices transforms, the last party index waited for.
    pravix::Routine MakeTransformPartyRoutine(bool flag);
    // The party walks to a row beginning two cells left of the named board object, the first unit leading
    // to the cell after the row with the camera on it.
    pravix::Routine MakePartyToPointRoutine(pravix::String* pointName, bool mirror);
    // The camera on the unit, which stands again at full health on its cell, then kRevivePause.
    pravix::Routine MakeReviveRoutine(GridUnit* unit);
    pravix::Routine MakeReviveListedRoutine(int32_t contentIndex);
    pravix::Routine MakeReviveMemberRoutine(int32_t character);
    pravix::Routine MakeReviveKindRoutine(int32_t character, int32_t contentIndex);
    // The listed unit of the name index blinks out (with a leave effect and sound when told) and leaves the
    // board and the lists.
    pravix::Routine MakeBlinkRemoveRoutine(int32_t nameIndex, bool effect);
    // The listed unit of the content index frozen (its cell blocked, its resolver off) or released.
    static pravix::Routine MakeBlockListedRoutine(int32_t contentIndex, bool hide);
    // Departures. The unit leaves through the named board point (the camera on the point, the walk there,
    // the point's routine) or vanishes on its cell in the member's colour; either way it is destroyed and
    // out of units (a party unit lowering partySize), then a random kLeavePauseMin to kLeavePauseMax.
    pravix::Routine MakeUnitLeaveRoutine(pravix::String* pointName, GridUnit* unit, bool vanish);
    pravix::Routine MakeMemberLeaveRoutine(pravix::String* pointName, int32_t character, bool vanish);
    pravix::Routine MakeSecondGroupLeaveRoutine(pravix::String* pointName, int32_t contentIndex, bool vanish);
    // The first listed unit leaves through the named point and the listed units.
    pravix::Routine MakeListedLeaveRoutine(pravix::String* pointName);
    // Every standing opposing unit leaves through its nearest board point (the first of equals), in turn.
    pravix::Routine MakeOpponentsLeaveRoutine();
    // Every active opposing unit vanishes on its cell, in turn.
    pravix::Routine MakeVanishOpponentsRoutine();
    // Every active listed unit of the content index vanishes, in list order.
    pravix::Routine MakeRemoveListedRoutine(int32_t contentIndex);
    // The unit walks to (x, y) and goes through the point, out of units (and, listed, out of the lists and
    // destroyed); a unit of group 0 lowers partySize.
    pravix::Routine MakeLeaveThroughPointRoutine(BoardObject* point, GridUnit* unit, float x, float y);
    static constexpr pravix::TextConstant<"vanish_"> VanishEffectPrefix{};
    static constexpr pravix::TextConstant<"unit_vanish_"> VanishSoundPrefix{};
    static constexpr pravix::TextConstant<"farewell"> MemberLeaveAnimation{};
    static constexpr pravix::TextConstant<"fade_out"> OpponentVanishEffect{};
    static constexpr pravix::TextConstant<"listed_out"> ListedVanishEffect{};
    static constexpr pravix::TextConstant<"listed_vanish"> ListedVanishSound{};
    static constexpr pravix::TextConstant<"GameStateHub: no listed unit to leave"> NoListedUnitText{};
    static constexpr pravix::TextConstant<"GameStateHub: no board point near "> NoExitText{};
    static constexpr float kLeavePauseMin = 0.2f;
    static constexpr float kLeavePauseMax = 0.4f;
    static constexpr float kVanishSeconds = 0.5f;
    static constexpr float kOpponentVanishSeconds = 0.1f;
    static constexpr float kListedVanishSeconds = 0.2f;
    static constexpr int32_t kExitReach = 200;
    // The listed unit's introduction, an extra scene loaded beside the battle with the HUD hidden; a scene
    // stopped early is played again after the pulse panel. The first save slot shows its scene prefab first.
    pravix::Routine MakeUnitIntroRoutine(int32_t contentIndex);
    static constexpr pravix::TextConstant<"Scenes/FirstSlotIntro"> FirstSlotScenePath{};
    static constexpr pravix::TextConstant<"UnitIntro"> UnitIntroSceneName{};
    static constexpr pravix::TextConstant<"Intro Player"> UnitIntroPlayerName{};
    static constexpr pravix::TextConstant<"GameStateHub: no listed unit name at "> NoIntroNameText{};
    static constexpr pravix::TextConstant<"GameStateHub: the intro scene has no "> NoIntroPlayerText{};
    static constexpr pravix::TextConstant<"GameStateHub: gave up waiting for the intro scene's player to finish"> IntroPlayerWaitText{};
    static constexpr pravix::TextConstant<"GameStateHub: gave up waiting for the pulse panel to close"> PulsePanelWaitText{};
    static constexpr float kFadeSeconds = 0.5f;
    // Arrivals. The content lists' spawn routines at the named spawn point, waited for: a group of content
    // indices (the timed one waiting between its units), or a wave of the spawn table.
    pravix::Routine MakeGroupSpawnRoutine(pravix::String* pointName, int32_t kind, pravix::List<int32_t>* indices);
    pravix::Routine MakeTimedGroupSpawnRoutine(pravix::String* pointName, int32_t kind, pravix::List<int32_t>* indices);
    pravix::Routine MakeWaveRoutine(pravix::String* waveName);
    // The roster member of the character arrives at the point (firstStage taking the special flag while it is
    // clear); unless it walks in, it then moves to the cell to face. Every opposing unit turns to its nearest
    // party unit.
    pravix::Routine MakeMemberSpawnRoutine(pravix::String* pointName, int32_t character,
                                           std::optional<TessalyEngine::Vector2> face, bool facingSign,
                                           std::optional<bool> walkIn, bool specialFlag, bool entryFlag);
    // The second group's unit of the content index arrives at the point and, unless it walks in, moves to
    // the cell to face. The last flag is the director's and changes nothing here.
    pravix::Routine MakeSecondGroupSpawnRoutine(pravix::String* pointName, int32_t contentIndex,
                                                std::optional<TessalyEngine::Vector2> face, bool facingSign,
                                                std::optional<bool> walkIn, bool entryFlag, bool flagB);
    static constexpr pravix::TextConstant<"GameStateHub: no cell to place the arrival on"> NoFaceCellText{};
    static constexpr pravix::TextConstant<"GameStateHub: no roster member of member id "> NoRosterMemberText{};
    // The index of the unit in units, -1 when it is not there.
    int32_t IndexOfUnit(GridUnit* unit);
    static bool IsTransformingIndex(int32_t contentIndex);
    static constexpr pravix::TextConstant<"GameStateHub: no unit for the command "> MissingCommandUnitText{};
    static constexpr pravix::TextConstant<": no board point of that name"> MissingPointText{};
    static constexpr pravix::TextConstant<"vanish"> MoveVanishAnimation{};
    static constexpr pravix::TextConstant<"restore"> RestoreAnimation{};
    static constexpr pravix::TextConstant<"hit_spark"> HitEffectName{};
    static constexpr pravix::TextConstant<"leave_"> BlinkLeavePrefix{};
    static constexpr pravix::TextConstant<"_burst"> BlinkLeaveSuffix{};
    static constexpr pravix::TextConstant<"unit_leave"> BlinkLeaveSound{};
    static constexpr float kRevivePause = 0.2f;
    static constexpr float kEffectFrameSeconds = 0.1f;

    // Set by the director's steps and read by the screens: a value and a switch.
    int32_t scriptValue = 0;
    bool scriptFlag = false;
// clang-format on
