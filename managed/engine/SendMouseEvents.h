#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
class Camera;
class GameObject;

// TessalyEngine.SendMouseEvents: the object-level mouse messages. Once a frame the engine runs a pass
// that finds, through every camera under the pointer, the game object hit by the pointer's ray in 3D
// and in 2D physics, and sends OnMousePress, OnMouseDragging, OnMouseClick and OnMouseRelease for mouse
// button 0, and OnMouseEntered, OnMouseHover and OnMouseLeft as the hits change. The hits of the last
// frame and of the press persist between passes. Main thread; a static class.
class SendMouseEvents : public pravix::Object
{
    PRAVIX_OBJECT(SendMouseEvents, pravix::Object)
public:
    // TessalyEngine.SendMouseEvents/MouseHitInfo: what is under the pointer, and through which camera.
    struct MouseHitInfo
    {
        PRAVIX_VALUE_TYPE(MouseHitInfo)

        PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<GameObject>);
        PRAVIX_FIELD(camera, pravix::kFieldPublic, pravix::Ref<Camera>);

        // Both are live engine objects.
        bool IsHit() const;
        // Equal targets and equal cameras, a destroyed object equalling null.
        static bool Compare(const MouseHitInfo& a, const MouseHitInfo& b);
        // No receiver required.
        void SendMessage(pravix::String* name) const;
    };

    // One pass. skipRTCameras other than 0 leaves out cameras that render into a texture.
    PRAVIX_STATIC_MESSAGE(void, DoSendMouseEvents, int32_t skipRTCameras);
    // The GUI used the mouse: the next pass casts no rays, so what was under the pointer is left.
    PRAVIX_STATIC_MESSAGE(void, SetMouseMoved);
    // The static initialiser: empty hits, no cameras yet, the message names.
    static void Initialize();

private:
    static void SendHitEvents(int32_t index, const MouseHitInfo& hit);

    static inline bool s_GuiUsedMouse = false;
    // Index 0: GUI elements, 1: 3D physics, 2: 2D physics.
    static inline pravix::Ref<pravix::Array<MouseHitInfo>> s_LastHits;
    static inline pravix::Ref<pravix::Array<MouseHitInfo>> s_DownHits;
    static inline pravix::Ref<pravix::Array<MouseHitInfo>> s_CurrentHits;
    static inline pravix::Ref<pravix::Array<pravix::Ref<Camera>>> s_Cameras;
};
} // namespace TessalyEngine
