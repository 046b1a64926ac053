#pragma once
#include <cstdint>

#include "Platform/Pravix/BinaryReader.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/actions/HelmBinding.h"

namespace Game
{
// Kind 3: a mouse button, or one side of a mouse axis read raw at a fifth. Codes 1 to 3 and 10 to 13 are
// the engine's mouse buttons 0 to 6; 4 to 9 the axis sides; 14 to 16, past the engine's buttons, read 0.
class HelmMouseBinding : public HelmBinding
{
    PRAVIX_OBJECT(HelmMouseBinding, HelmBinding)
public:
    static constexpr int32_t kControlCount = 17;

    HelmMouseBinding() = default;
    explicit HelmMouseBinding(int32_t mouseControl) : m_MouseControl(mouseControl) {}

    // A code outside 0 to 16 raises IndexOutOfRangeException.
    static bool IsButtonHeld(int32_t mouseControl);
    // The engine mouse button of a code, negative for codes that are no button.
    static int32_t ButtonOf(int32_t mouseControl);

    float ValueOn(HelmDevice* device) override;
    bool IsActiveOn(HelmDevice* device) override;
    bool SameAs(HelmBinding* other) override;
    pravix::String* ControlLabel() override;
    pravix::String* DeviceLabel() override { return pravix::Literal<"Mouse">(); }
    HelmBindingKind Kind() override { return HelmBindingKind::Mouse; }
    void Write(pravix::BinaryWriter* writer) override;
    void Read(pravix::BinaryReader* reader) override;
    int32_t GetHashCode() override { return m_MouseControl; }

    int32_t MouseControl() const { return m_MouseControl; }
    void SetMouseControl(int32_t mouseControl) { m_MouseControl = mouseControl; }

private:
    int32_t m_MouseControl = 0;
};
} // namespace Game
