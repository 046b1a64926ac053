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
    static constexpr pravix::TextConstant<"ApplyMarkerSize"> SizeMethod{};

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

    // Makes the cell the board's hover cell, the previous one told it is left.
    void Hover();
    // The hover preview: the path markers of the last preview go; outside the intro and with input free, the
    // selected action aims here when the cell is a target, a unit here shows its bar (a foe also the target
    // panel, with the path to where the active unit would strike from), and a marked cell shows the walk
    // there. Leaving clears the target panel. A supporter on the way readies itself.
    PRAVIX_MESSAGE(void, OnHover, bool over);
    // A click: away from the hover cell it first makes the cell the hover cell (a party unit's cell aside).
    // On the hover cell a marked cell (or any, for a free-target action) gets the active unit's command; an
    // unspent standing party unit becomes the active unit; anything else is refused. An empty cell that no
    // command of the active party unit can use is refused on the first click already, as a second would be.
    // Ignored while the view is dragged; during the intro only hovering happens.
    PRAVIX_MESSAGE(void, OnPicked);
    // The refusal sound, and a cross over the cell that fades.
    void Refuse();
    static constexpr pravix::TextConstant<"refused"> RefusalMarkName{};
    static constexpr float kRefusalMarkSeconds = 0.5f;
    static constexpr float kRefusalFadeSeconds = 0.5f;
    static constexpr TessalyEngine::Color kRefusalColour{1.0f, 0.2f, 0.15f, 1.0f};
    static constexpr pravix::TextConstant<"support_glow"> SupportHighlightAnimation{};
    static constexpr pravix::TextConstant<"support_ready"> SupportReadyAnimation{};
    static constexpr int32_t kHighlightFramesPerSecond = 10;
    static constexpr int32_t kSupportFramesPerSecond = 12;
    // An action whose object's name holds this shows no walking path.
    static constexpr pravix::TextConstant<"Warp"> NoPathPreviewText{};
    static constexpr pravix::TextConstant<"cell_confirm"> ConfirmSound{};
    static constexpr pravix::TextConstant<"cell_refuse"> RefusalSound{};
    static constexpr float kPickSoundVolume = 0.7f;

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
    static constexpr pravix::TextConstant<"cell_flash"> CellFlashName{};
    static constexpr pravix::TextConstant<"flash_marker"> FlashMarkerName{};
    static constexpr pravix::TextConstant<"ApplyMarkerAlpha"> AlphaMethod{};
    static constexpr pravix::TextConstant<"cell_tap"> TapEffectName{};
    static constexpr pravix::TextConstant<"Path Marker"> PathMarkerObjectName{};
    static constexpr int32_t kTapFrames = 5;
    static constexpr int32_t kPathMarkerDepth = 4;
    static constexpr float kPathMarkerRise = 0.0008f;

    // A short blink over a target cell; ends after 0.3 s.
    static pravix::Routine MakeTargetBlink(GridCell* cell);
    static constexpr pravix::TextConstant<"target_blink"> TargetBlinkName{};
    static constexpr int32_t kBlinkFrames = 10;
    static constexpr int32_t kBlinkFramesPerSecond = 30;

    PRAVIX_FIELD(point, pravix::kFieldPublic, TessalyEngine::Vector2);
    PRAVIX_FIELD(marker, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(walkMarked, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(dashMarked, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(targetMarked, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(supportMarked, pravix::kFieldPublic, bool) = false;
    // Keeps its marker's full size and the board's special colour.
    PRAVIX_FIELD(special, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(kind, pravix::kFieldPublic, int32_t) = kFree;
    // The standby unit through which the active unit reaches this cell.
    PRAVIX_FIELD(supportUnit, pravix::kFieldPublic, pravix::Ref<GridUnit>);
    PRAVIX_FIELD(occupant, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(hovered, pravix::kFieldPublic, bool) = false;
    // A board object stands on the cell.
    PRAVIX_FIELD(boardObject, pravix::kFieldPublic, bool) = false;
    // The path-marker sprite shown on the cell now, or none.
    PRAVIX_FIELD(pathMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

    // The marker size every cell shares: the last started cell's widget size.
    static inline int32_t cellWidth = 0;
    static inline int32_t cellHeight = 0;

private:
    // The cross of a refusal, one depth above the cell's marker: held, then faded out and gone.
    pravix::Routine MakeRefusalMarkRoutine();
    // Empty, unmarked, and the active unit a party unit without a free target, outside the intro.
    bool RefusesEmptyClick(GridUnit* active);
    void SwitchCollider(bool enabled);
    void SwitchMarker(bool enabled);
    void ColourMarker(TessalyEngine::Color colour);
    // In play, a free cell's collider follows its marks; any other kind keeps it on.
    void RefreshCollider(bool on);
    void PreviewHover(bool over, GridUnit* active);
    // Empties the board's path-point stack, removing each point's path marker.
    static void DropPathMarkers();
    void PushPathMarker(TessalyEngine::Vector2 at);
    // The board's path from the mover's cell, its first step first.
    void PushWalkingPath(GridUnit* mover, TessalyEngine::Vector2 to);
    static void StartSupportHighlight(GridUnit* supporter);
    static TessalyEngine::Vector2 ReadySupporter(GridUnit* supporter, GridUnit* active);
};
} // namespace Game
