#pragma once
#include "managed/engine/Color.h"

namespace TessalyEngine
{
class GUISkin;

// TessalyEngine.GUI: the immediate-mode GUI's entry class; so far its skin and colour.
class GUI
{
public:
    GUI() = delete;

    // The skin of the running GUI pass; both raise the argument exception outside a pass.
    static GUISkin* GetSkin();
    static void SetSkin(GUISkin* skin);
    // A null or destroyed skin means the default one; the skin becomes current.
    static void ApplySkin(GUISkin* skin);
    // The tint of everything drawn afterwards.
    static void SetColor(Color color);
    static void SetChanged(bool changed);

private:
    static inline pravix::Ref<GUISkin> s_CurrentSkin;
};
} // namespace TessalyEngine
