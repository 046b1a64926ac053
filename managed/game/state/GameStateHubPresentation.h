// GameStateHub's presentation: the battle camera's zoom, the party's talk highlights and the feed's routine
// (GameStateHubOperations.cpp). Part of the class body: GameStateHub.h includes it inside the class, so it is
// kept in the class's own form.
// clang-format off
public:
    // Tweens the camera controller's camera to the wide or close size, on screens of form class 0 only.
    void ZoomCameraOut();
    void ZoomCameraIn();
    // The zoom tweens' update: the zoom camera's orthographic size.
    PRAVIX_MESSAGE(void, ApplyZoom, float size);
    // A party view's highlight look (back to idle when on), while the first unit shows its alternate look
    // and the unit stands; indices outside 0 to 6 are ignored. The director's talk effects.
    void SetUnitHighlight(int32_t index, bool on);
    // The message feed's routine with 100.
    PRAVIX_MESSAGE(void, ShowFeedRoutine);
    static constexpr pravix::TextConstant<"Battle Camera"> ZoomCameraName{};
    static constexpr pravix::TextConstant<"ApplyZoom"> ZoomMethod{};
    static constexpr pravix::TextConstant<"talk_end"> HighlightOnName{};
    static constexpr pravix::TextConstant<"talk"> HighlightOffName{};
    static constexpr float kZoomOutSize = 0.27f;
    static constexpr float kZoomInSize = 0.225f;
// clang-format on
