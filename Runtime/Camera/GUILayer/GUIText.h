#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/GUILayer/GUIElement.h"

class Material;

// A text drawn on the screen, as far as the scripts reach it: the material its text is drawn with, whose
// main colour is the text's colour. It keeps no text or font yet, so it draws nothing and covers none of
// the screen. Main thread only.
class GUIText : public GUIElement
{
    TESSALY_DECLARE_OBJECT_CLASS(GUIText)

public:
    static constexpr int32_t kClassID = 132;

    GUIText(MemLabel label, ObjectCreationMode creationMode) : GUIElement(label, creationMode) {}

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void RenderGUIElement(const Rectf&, GlobalShaderState&) override {}
    Rectf GetScreenRect(const Rectf&) override { return Rectf(0.0f, 0.0f, 0.0f, 0.0f); }

    // Null when none is set or it was destroyed.
    Material* GetMaterial() const;

private:
    PPtr<Material> m_Material;
};
