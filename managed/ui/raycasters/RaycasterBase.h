#pragma once
#include <cstdint>
#include <limits>

#include "Platform/Pravix/List.h"
#include "managed/engine/Camera.h"
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/events/PointerEventRecord.h"
#include "managed/ui/events/RaycastResult.h"

namespace TessalyEngine::UI
{
// Answers for the event system which objects lie under a pointer. Enabled raycasters register
// themselves, so only they are asked, in the order they were enabled.
class RaycasterBase : public UiBehaviourBase
{
    PRAVIX_OBJECT(RaycasterBase, UiBehaviourBase)
public:
    using ResultList = pravix::List<RaycastResult>;
    static constexpr int32_t kLowestPriority = std::numeric_limits<int32_t>::min();

    RaycasterBase() = default;

    // Appends the hits for the record's position.
    virtual void Raycast(PointerEventRecord* record, ResultList* results) = 0;
    PRAVIX_VIRTUAL_GETTER(Camera*, eventCamera, GetEventCamera) = 0;
    [[deprecated("Please use sortOrderPriority and renderOrderPriority")]] virtual int32_t GetLegacyPriority()
    {
        return 0;
    }
    PRAVIX_VIRTUAL_GETTER(int32_t, sortOrderPriority, GetSortOrderPriority) { return kLowestPriority; }
    PRAVIX_VIRTUAL_GETTER(int32_t, renderOrderPriority, GetRenderOrderPriority) { return kLowestPriority; }

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    pravix::String* ToString() override;
};

// The enabled raycasters, in the order they were enabled. Main thread.
class RaycasterRegistry
{
public:
    RaycasterRegistry() = delete;
    using RaycasterList = pravix::List<pravix::Ref<RaycasterBase>>;

    static void AddRaycaster(RaycasterBase* raycaster);
    static void RemoveRaycaster(RaycasterBase* raycaster);
    static RaycasterList* GetRaycasters();

private:
    static inline pravix::Ref<RaycasterList> s_Raycasters;
};
} // namespace TessalyEngine::UI
