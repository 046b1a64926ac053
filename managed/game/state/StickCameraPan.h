#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/Camera.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/state/BoardMap.h"
#include "managed/game/state/ViewBounds.h"

namespace Game
{
class KiteWidget;

// Keeps the battle view within the board: the view bounds that every camera pan and follow clamps against,
// computed from the view camera and the board widget, and the flag that keeps taps from picking cells
// while the stick moves the view. Main thread only.
class StickCameraPan : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StickCameraPan, TessalyEngine::PravixBehaviour)
public:
    StickCameraPan() = default;

    static constexpr pravix::TextConstant<"StickCameraPan: bounding the battle view"> StartText{};
    static constexpr pravix::TextConstant<"Battle Camera"> CameraObjectName{};
    // The battle map's background.
    static pravix::String* BoardObjectName() { return BoardMapText::BackgroundPath(); }
    static constexpr pravix::TextConstant<"StickCameraPan: no battle camera or board widget to bound the view by">
        MissingViewText{};

    // Finds the camera and the board by their names and computes the bounds.
    PRAVIX_MESSAGE(void, Start);
    // While the message feed holds the picker's focus (no panel has the input): the current device's
    // second stick pans the view against its direction, and the bounds are recomputed.
    PRAVIX_MESSAGE(void, Update);
    // The same without the log line, when the board has changed; without a camera or board the bounds stay.
    void Refresh();
    // A release ends the drag at the next late update.
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, LateUpdate);

    // Stick units of one frame: moves the target by (dx, dy) / kStickUnitsPerWorldUnit in its own space and
    // clamps it into the bounds, marking the view as dragged and stopping the camera's following. Nothing
    // while the reaction director runs a script or the message feed runs its scene.
    void PanBy(float dx, float dy);
    static constexpr float kStickUnitsPerWorldUnit = 1200.0f;

    // The view root's x keeps the board's edges at the view's: half the board's width in world units less
    // half the view's on either side, shifted by the board's local x (its local y counts the other way).
    void ComputeBounds();

    PRAVIX_FIELD(pendingReset, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(panSpeed, pravix::kFieldPublic, float) = 350.0f;
    PRAVIX_FIELD(board, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(viewCamera, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Camera>);
    // World units per board pixel.
    PRAVIX_FIELD(pixelScale, pravix::kFieldPublic, float) = 0.003125f;

    static inline ViewBounds viewBounds;
    static inline bool viewDragging = false;
};
} // namespace Game
