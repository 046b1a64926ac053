// GameStateHub's board: the board objects' animations and arrivals on their cells, the board changes and the
// layout's props (GameStateHubOperations.cpp, battle/HubBoardChanges.cpp). Part of the class body:
// GameStateHub.h includes it inside the class, so it is kept in the class's own form.
// clang-format off
public:
    // Plays the named board object's animation from its first frame and ends when it stops; one that
    // loops (or a view at 0 frames a second) is let go after kAnimationWaitFrames with a warning.
    static pravix::Routine MakeBoardAnimationRoutine(pravix::String* name);
    // A unit reached (x, y): on a board-object cell, after 0.2 s, the first board object standing there runs
    // its routine for the unit on the hub.
    pravix::Routine MakeArrivalRoutine(GridUnit* unit, float x, float y);
    static constexpr float kArrivalPause = 0.2f;
    static constexpr pravix::TextConstant<": no board object of that name"> MissingAnimationText{};
    static constexpr pravix::TextConstant<"GameStateHub: the board object has no animated part: "> MissingAnimatedPartText{};
    static constexpr pravix::TextConstant<"GameStateHub: gave up waiting for the board animation of "> LoopingAnimationText{};
    static constexpr int32_t kAnimationWaitFrames = 600;

    // Board changes. Keeping the units is the quick change; otherwise the opponents leave, the new layout
    // comes in behind a black fade (behind transitionObject and the camera's filters for a transition
    // board) with no units, and the camera pans to its centre.
    pravix::Routine MakeBoardChangeRoutine(pravix::String* layoutName, bool keepUnits);
    // Behind a short fade the layout changes under the units: the party and the standing opponents take
    // their cells on it again.
    pravix::Routine MakeQuickBoardChangeRoutine(pravix::String* layoutName);
    // The named prop of the layout plays its animation of the prefix (the camera on it), then the seconds.
    pravix::Routine MakeObjectAnimationRoutine(pravix::String* objectName, pravix::String* prefix, bool loop,
                                               int32_t framesPerSecond, float seconds);
    // The six boards changed to behind transitionObject and the main camera's first two filters.
    static bool IsTransitionBoard(pravix::String* layoutName);
    static constexpr pravix::TextConstant<"_00"> FirstFrameSuffix{};
    static constexpr pravix::TextConstant<": no prop of that name"> MissingPropText{};
    static constexpr float kBoardFadeSeconds = 0.5f;
    static constexpr float kQuickFadeSeconds = 0.1f;
// clang-format on
