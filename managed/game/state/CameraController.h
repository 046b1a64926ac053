#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector3.h"

namespace Game
{
// The battle camera: the view moves by moving a view root under a fixed orthographic camera, by the offset
// between the camera and the point to bring to the middle, clamped to the shared view bounds. It follows a
// unit while its mode asks, pans on request, shakes and zooms. Main thread only.
class CameraController : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CameraController, TessalyEngine::PravixBehaviour)
public:
    CameraController() = default;

    static constexpr float kPanSeconds = 0.55f;
    static constexpr float kFollowSeconds = 0.5f;
    // The tween kind that pans use, so that a new pan stops the running one.
    static constexpr pravix::TextConstant<"move"> MoveKind{};
    static constexpr pravix::TextConstant<"shake"> ShakeKind{};

    // The scene's controller, or none.
    static CameraController* Instance();

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    // Follows the unit at followIndex while mode is not 0.
    PRAVIX_MESSAGE(void, Update);

    // The mode, following the hub's active unit.
    void SetMode(int32_t newMode);
    void SetModeAndIndex(int32_t newMode, int32_t index);
    void SetCloseZoom();
    void SetWideZoom();
    PRAVIX_MESSAGE(void, ApplyZoom, float size);
    void StartShaking();
    void StopShaking();
    // The battle opens: the board now shown, when it is a board map, plays its intro on itself.
    void StartBoardIntro();

    // Moves the view root by its offset from (x, y, z), clamped, over kPanSeconds, and waits for it.
    pravix::Routine MakePanRoutine(int32_t, float x, float y, float z);
    pravix::Routine MakeFocusActiveUnitRoutine(int32_t);
    // Nothing for an index outside the hub's units.
    pravix::Routine MakeFocusUnitRoutine(int32_t index, int32_t);
    pravix::Routine MakePanToCellRoutine(int32_t, float x, float y);
    pravix::Routine MakePanToPointRoutine(int32_t, float x, float y, float z);
    // The director's speaker targets: a roster character's party unit (0 to 6), the last listed unit (9) or
    // the memberless party unit (15); any other target, or nobody there, pans nowhere.
    pravix::Routine MakeFocusTargetRoutine(int32_t target, int32_t);
    // Shakes the view root by amount × 0.004 in the first stage, × 0.002 later, and ends at once.
    pravix::Routine MakeShakeBurstRoutine(float amount);
    // Only on screens of a form class other than 0.
    pravix::Routine MakeZoomRoutine(float size);

    // The director's character and the units' member id share their enumerators' names: each converts to
    // the other by name. System.ArgumentException for a name the other lacks.
    static int32_t MemberIdFromCharacter(int32_t character);
    static int32_t CharacterFromMemberId(int32_t memberId);

    PRAVIX_FIELD(viewCamera, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Camera>);
    PRAVIX_FIELD(viewRoot, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(mode, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(followIndex, pravix::kFieldPublic, int32_t) = -1;

private:
    // The view root's position that brings the world point to the middle, clamped to the bounds.
    TessalyEngine::Vector3 ClampedTarget(TessalyEngine::Vector3 offset);
    static inline pravix::Ref<CameraController> instance;
};
} // namespace Game
