#pragma once
#include <cstdint>

#include "managed/engine/Canvas.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/graphics/UiGraphicBase.h"
#include "managed/ui/raycasters/RaycasterBase.h"

namespace TessalyEngine::UI
{
// Which physics objects can hide a canvas's graphics from the pointer.
enum class BlockingObjects : int32_t
{
    NoBlocking = 0,
    Blocking2D = 1,
    Blocking3D = 2,
    BlockingAll = 3,
};

// The raycaster of a canvas: its graphics under the pointer, front-most first, unless a physics object
// nearer the camera hides them.
class GraphicRaycaster : public RaycasterBase
{
    PRAVIX_OBJECT(GraphicRaycaster, RaycasterBase)
public:
    using GraphicList = pravix::List<pravix::Ref<UiGraphicBase>>;

    GraphicRaycaster();

    Canvas* GetCanvas();
    // Null for an overlay canvas and for a camera canvas without its camera.
    Camera* GetEventCamera() override;
    int32_t GetSortOrderPriority() override;
    int32_t GetRenderOrderPriority() override;
    bool GetIgnoreReversedGraphics() const { return m_SkipBackFacing; }
    void SetIgnoreReversedGraphics(bool skip) { m_SkipBackFacing = skip; }
    BlockingObjects GetBlockingObjects() const { return m_BlockingKinds; }
    void SetBlockingObjects(BlockingObjects kinds) { m_BlockingKinds = kinds; }

    void Raycast(PointerEventRecord* record, ResultList* results) override;
    // The canvas's drawn, raycast-accepting graphics under the point, highest depth first.
    static void CollectGraphicsUnderPoint(Canvas* canvas, Camera* eventCamera, Vector2 point, GraphicList* results);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    float BlockingDistance(Camera* camera, Ray ray);

    PRAVIX_FIELD_DESCRIBED(m_SkipBackFacing, pravix::kFieldPublic, FIELD_FORMERLY("ignoreReversedGraphics"),
                           bool) = true;
    PRAVIX_FIELD_DESCRIBED(m_BlockingKinds, pravix::kFieldPublic, FIELD_FORMERLY("blockingObjects"),
                           BlockingObjects) = BlockingObjects::NoBlocking;
    SERIALIZED_FIELD(m_BlockingMask, pravix::kFieldFamily, int32_t) = -1;
    PRAVIX_FIELD(m_CachedCanvas, pravix::kFieldPrivate, pravix::Ref<Canvas>);
    PRAVIX_FIELD(m_HitGraphics, pravix::kFieldPrivate, pravix::Ref<GraphicList>);

    static inline pravix::Ref<GraphicList> s_SortScratch;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::BlockingObjects)
