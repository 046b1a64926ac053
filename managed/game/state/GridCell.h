#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

namespace Game
{
class ActionResolver;
class GridUnit;
class KiteWidget;

// One cell of the battle board: its grid point (the key of the board's cell table), its kind, what stands on
// it, its marker widget and collider, and the marks the active unit's move and target display set on it.
// Main thread only.
class GridCell : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GridCell, TessalyEngine::PravixBehaviour)
public:
    enum Kind : int32_t
    {
        kBlocked = 0,
        kFree = 1,
        kOccupied = 2,
        // A fallen unit's cell: open to the path search like a free one.
        kFallen = 3,
    };

    GridCell() = default;

    // A unit stands this far below its cell's world position.
    static constexpr float kStandDrop = 0.01f;
    // The editor shows free cells at this alpha.
    static constexpr float kEditorFreeAlpha = 0.7f;
    static pravix::String* SizeMethod() { return pravix::Literal<"ApplyMarkerSize">(); }

    // Takes the marker and the shared cell size; in play the marker shrinks to a quarter unless special, and
    // the marker and collider start off (a blocked cell's whole object too, unless every cell counts free).
    PRAVIX_MESSAGE(void, Start);

    // Stores the kind, then switches the collider and marker for it. System.ArgumentOutOfRangeException for a
    // kind outside 0-3, after the value is stored. A freed hover cell stops being the board's hover cell.
    void SetKind(int32_t newKind);
    // Each stores its mark; in play the collider is on while the mark is or the cell is not free.
    void SetHighlighted(bool on);
    void SetWalkMarked(bool on);
    void SetDashMarked(bool on);
    // Also walk-marks the cell.
    void SetSupportMarked(bool on);
    // Also colours the marker: the board's special colour when on, else its free colour.
    void SetSpecial(bool on);
    // The occupant's resolver, or none when the cell holds nothing.
    ActionResolver* GetOccupantInfo();
    GridUnit* GetOccupantUnit();
    // Where a unit stands: the cell's world position, a little lower.
    TessalyEngine::Vector3 GetStandPoint();
    TessalyEngine::Vector3 GetLocalPoint();

    // Tweens the widget's size; a pulse toward half the cell in a tenth of the time, else from and to the
    // scaled base size (the widget's own or the shared cell size), then takes the second colour. Ends after
    // 0.8 of the seconds. The first colour is not read.
    static pravix::Routine MakeMarkerTween(KiteWidget* widget, bool pulse, bool useWidgetSize,
                                           TessalyEngine::Color first, TessalyEngine::Color second, float fromScale,
                                           float toScale, float seconds);

    // A short frame sequence over the cell, one depth above its marker and in its colour.
    void SpawnTapEffect();
    // A path marker over the cell under the hub's marker transform, faded in over 0.1 s and kept as the
    // cell's pathMarker; with fadeOut it fades away over 0.4 s and goes.
    static pravix::Routine MakePathMarkerRoutine(GridCell* cell, bool fadeOut, float red, float green, float blue,
                                                 float alpha, float scale);
    // After the delay, a flash over the occupant's cell two depths above it: in over 0.2 s, out over 0.4 s.
    static pravix::Routine MakeCellFlashRoutine(GridCell* cell, float delay);
    // A still marker over the target under its parent, its alpha swinging up to 0.3 and back, gone after
    // 0.2 s.
    static void SpawnFlashMarker(TessalyEngine::GameObject* target, float red, float green, float blue, float alpha,
                                 float scale);
    static pravix::String* CellFlashName() { return pravix::Literal<"cell_flash">(); }
    static pravix::String* FlashMarkerName() { return pravix::Literal<"flash_marker">(); }
    static pravix::String* AlphaMethod() { return pravix::Literal<"ApplyMarkerAlpha">(); }
    static pravix::String* TapEffectName() { return pravix::Literal<"cell_tap">(); }
    static pravix::String* PathMarkerObjectName() { return pravix::Literal<"Path Marker">(); }
    static constexpr int32_t kTapFrames = 5;
    static constexpr int32_t kPathMarkerDepth = 4;
    static constexpr float kPathMarkerRise = 0.0008f;

    // A short blink over a target cell; ends after 0.3 s.
    static pravix::Routine MakeTargetBlink(GridCell* cell);
    static pravix::String* TargetBlinkName() { return pravix::Literal<"target_blink">(); }
    static constexpr int32_t kBlinkFrames = 10;
    static constexpr int32_t kBlinkFramesPerSecond = 30;

    TessalyEngine::Vector2 point;
    pravix::Ref<KiteWidget> marker;
    bool walkMarked = false;
    bool dashMarked = false;
    bool targetMarked = false;
    bool supportMarked = false;
    // Keeps its marker's full size and the board's special colour.
    bool special = false;
    int32_t kind = kFree;
    // The standby unit through which the active unit reaches this cell.
    pravix::Ref<GridUnit> supportUnit;
    pravix::Ref<TessalyEngine::GameObject> occupant;
    bool hovered = false;
    // A board object stands on the cell.
    bool boardObject = false;
    // The path-marker sprite shown on the cell now, or none.
    pravix::Ref<TessalyEngine::GameObject> pathMarker;

    // The marker size every cell shares: the last started cell's widget size.
    static inline int32_t cellWidth = 0;
    static inline int32_t cellHeight = 0;

private:
    void SwitchCollider(bool enabled);
    void SwitchMarker(bool enabled);
    void ColourMarker(TessalyEngine::Color colour);
    // In play, a free cell's collider follows its marks; any other kind keeps it on.
    void RefreshCollider(bool on);
};

// Receives the marker tweens' values on the widget's object.
class CellMarkerSize : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CellMarkerSize, TessalyEngine::PravixBehaviour)
public:
    CellMarkerSize() = default;
    // Sets the widget's width and height, truncated.
    void ApplyMarkerSize(TessalyEngine::Vector2 size);
    void ApplyMarkerAlpha(float alpha);
};
} // namespace Game
