#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.Display: one system screen, named by the opaque handle of the shell's display manager.
// Until the shell first reports its screens the list holds one placeholder of handle zero, whose sizes
// are 0.
class Display : public pravix::Object
{
    PRAVIX_OBJECT(Display, pravix::Object)
public:
    using DisplaysUpdatedDelegate = pravix::Delegate<void()>;
    using DisplayArray = pravix::Array<pravix::Ref<Display>>;

    Display() = default;
    explicit Display(intptr_t handle) : nativeDisplay(handle) {}

    int32_t GetRenderingWidth();
    int32_t GetRenderingHeight();
    int32_t GetSystemWidth();
    int32_t GetSystemHeight();
    // (x, y, display index) of the point relative to its display; this platform answers (0, 0, 0).
    static Vector3 RelativeMouseAt(Vector3 position);

    static DisplayArray* GetDisplays();
    static Display* GetMainDisplay();
    static void AddDisplaysUpdated(DisplaysUpdatedDelegate* handler);
    static void RemoveDisplaysUpdated(DisplaysUpdatedDelegate* handler);

    // Called by the shell with its screens' handles. An empty list changes nothing.
    PRAVIX_STATIC_MESSAGE(void, RecreateDisplayList, pravix::Array<intptr_t>* handles);
    // Called by the player loop after the list changed.
    PRAVIX_STATIC_MESSAGE(void, FireDisplaysUpdated);

    PRAVIX_FIELD(nativeDisplay, pravix::kFieldPublic, intptr_t) = 0;

private:
    // The statics, made on first use.
    static void EnsureList();

    static inline pravix::Ref<DisplayArray> displays;
    static inline pravix::Ref<Display> mainDisplay;
    static inline pravix::Ref<DisplaysUpdatedDelegate> onDisplaysUpdated;
};
} // namespace TessalyEngine
