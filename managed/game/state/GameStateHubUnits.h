// GameStateHub's units: the unit list and its questions, the turns and the action bar's choices, leaving the
// battle, and the team's rally (GameStateHub.cpp, GameStateHubLeave.cpp, GameStateHubTurns.cpp,
// GameStateHubOperations.cpp, battle/HubRally.cpp). Part of the class body: GameStateHub.h includes it inside
// the class, so it is kept in the class's own form.
// clang-format off
public:
    static constexpr pravix::TextConstant<"GameStateHub: no party unit of member id "> MissingMemberText{};
    // The answer of SelectFirstEligible when nobody may act.
    static constexpr int32_t kNoneEligible = 2147483647;
    // FindNearestPartyUnit takes only units strictly nearer than this.
    static constexpr float kNearestBound = 100.0f;

    // The unit at activeIndex; none when the index is outside the list.
    GridUnit* GetActiveUnit();
    // A new list of the party's units.
    pravix::List<pravix::Ref<GridUnit>>* CopyUnits();
    // Present, not spent this turn (done, or acted and moved), active and standing.
    bool IsEligible(int32_t index);
    // The first eligible party index from start onward (backward), wrapping within the party. A party with
    // nobody eligible answers the start itself instead of scanning for ever.
    int32_t NextEligibleIndex(int32_t start);
    int32_t PreviousEligibleIndex(int32_t start);
    // The first eligible index of the whole list whose resolver is enabled, stored in activeIndex;
    // kNoneEligible, activeIndex kept, when there is none.
    int32_t SelectFirstEligible();
    // The first party unit of the member id, else -1 with an error line.
    int32_t IndexOfMemberId(int32_t memberId);
    // Every present, active unit of group 1 whose resolver is enabled.
    pravix::List<pravix::Ref<GridUnit>>* ListActiveSideOneUnits();
    // One of ListActiveSideOneUnits outside the content lists' marked units, at random; none when there is
    // none.
    GridUnit* PickRandomSideOneUnit();
    // The units of the unit's group, itself aside, on the occupied cells of the square of half-width radius
    // around its cell, column by column.
    pravix::List<pravix::Ref<GridUnit>>* FindSameSideAround(GridUnit* unit, int32_t radius);
    // The resolvers of the given group on the occupied cells of the square around (x, y), the point aside.
    pravix::List<pravix::Ref<ActionResolver>>* FindUnitsInSquare(int32_t group, int32_t radius, float x, float y);
    // Whether FindUnitsInSquare would find any, without making its list: for watchers that ask every few frames.
    bool AnyUnitInSquare(int32_t group, int32_t radius, float x, float y);
    bool IsInputFree() { return !inputLocked; }
    // The party unit diagonally nearest the unit's cell, the earlier of equals; none at kNearestBound or more.
    GridUnit* FindNearestPartyUnit(GridUnit* unit);
    // The entry of units that is the unit itself, else none.
    GridUnit* FindListedUnit(GridUnit* unit);
    // Every party unit back to full health.
    PRAVIX_MESSAGE(void, HealParty);
    // The player profile's roster.
    static pravix::List<pravix::Ref<TeamMember>>* GetRoster();
    // The party's units; a memberless one only when its object's name holds the listed-guest text.
    pravix::List<pravix::Ref<GridUnit>>* ListPartyUnits();
    // The unit leaves the battle: out of the unit list (the party's count and the active index following)
    // and the spare units, its cell left to its caller.
    void LeaveBattle(GridUnit* unit);

    // Makes the unit the active one: the active unit is released and the unit's turn starts. Nothing while
    // a switch runs, for the active unit itself, or while the active unit takes no commands.
    pravix::Routine MakeSwitchUnitRoutine(GridUnit* unit);

    // The action bar's buttons. Choosing the selected action again confirms it back to the first action and
    // the move cells; another opens the menu for it. Either way the unit selects the result.
    PRAVIX_MESSAGE(void, OnActionChosen, float choice);
    // Kept or already selected: a new choice closes the menu and selects it in place of the move cells.
    // Otherwise the menu closes and the unit goes back to its move cells and first action.
    PRAVIX_MESSAGE(void, OnActionPicked, bool keep, int32_t choice);
    static constexpr pravix::TextConstant<"menu_confirm"> ActionConfirmSound{};
    static constexpr float kMenuSoundVolume = 0.7f;

    // The team's rally around the active unit: the opponents beside it are thrown back, the party is healed
    // and recharged and walks into a cross around it, the rally's reaction plays and, with rallyVoice, the
    // party transforms and the HUD slides in. Each wait for units to arrive ends after kRallyWaitFrames.
    pravix::Routine MakeRestRoutine();
    // Set, the rally speaks and ends in the party's special mode.
    bool rallyVoice = true;
    static constexpr int32_t kRallyEvent = 15;
    static constexpr float kThrowFactor = 2.5f;
    static constexpr int32_t kRallyWaitFrames = 600;
    static constexpr pravix::TextConstant<"rally_horn"> RallySound{};
    static constexpr pravix::TextConstant<"voice_rally_"> RallyVoicePrefix{};
    static constexpr pravix::TextConstant<"GameStateHub: the rally gave up waiting for "> RallyWaitText{};
    static constexpr pravix::TextConstant<"Scenes/FirstRally"> FirstRallyScenePath{};
    static constexpr pravix::TextConstant<"GameStateHub: no first-rally scene at "> NoFirstRallySceneText{};
    static constexpr pravix::TextConstant<"Guest"> GuestText{};

private:
    // Clears the switch flag however the switch ends, a stopped or failed routine included.
    struct SwitchGuard
    {
        GameStateHub* hub;
        ~SwitchGuard() { hub->switchingUnit = false; }
    };
// clang-format on
