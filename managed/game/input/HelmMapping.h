#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmInputSource.h"
#include "managed/game/input/HelmRange.h"

namespace Game
{
// One control mapping of a profile: the source it reads, the control type code it drives and how the
// source's value is shaped on the way. Button mappings use only the source, the code and the handle.
class HelmMapping : public pravix::Object
{
    PRAVIX_OBJECT(HelmMapping, pravix::Object)
public:
    HelmMapping();

    // Scaled, then either only tested against FromRange (Raw) or clamped to ±1 and carried from FromRange
    // onto ToRange; negated last when Invert is set.
    float MapValue(float value) const;

    // The handle when set and not empty, else the target code's name.
    pravix::String* GetHandle() const;
    void SetHandle(pravix::String* handle) { m_Handle = handle; }

    HelmInputSource* Source() const { return m_Source; }
    void SetSource(HelmInputSource* source) { m_Source = source; }
    int32_t TargetCode() const { return m_TargetCode; }
    void SetTargetCode(int32_t code) { m_TargetCode = code; }
    bool Invert() const { return m_Invert; }
    void SetInvert(bool invert) { m_Invert = invert; }
    float Scale() const { return m_Scale; }
    void SetScale(float scale) { m_Scale = scale; }
    bool Raw() const { return m_Raw; }
    void SetRaw(bool raw) { m_Raw = raw; }
    bool IgnoreZeroUntilMoved() const { return m_IgnoreZeroUntilMoved; }
    void SetIgnoreZeroUntilMoved(bool ignore) { m_IgnoreZeroUntilMoved = ignore; }
    float Sensitivity() const { return m_Sensitivity; }
    void SetSensitivity(float sensitivity) { m_Sensitivity = sensitivity; }
    float LowerDeadZone() const { return m_LowerDeadZone; }
    void SetLowerDeadZone(float deadZone) { m_LowerDeadZone = deadZone; }
    float UpperDeadZone() const { return m_UpperDeadZone; }
    void SetUpperDeadZone(float deadZone) { m_UpperDeadZone = deadZone; }
    const HelmRange& FromRange() const { return m_FromRange; }
    void SetFromRange(const HelmRange& range) { m_FromRange = range; }
    const HelmRange& ToRange() const { return m_ToRange; }
    void SetToRange(const HelmRange& range) { m_ToRange = range; }

private:
    pravix::Ref<HelmInputSource> m_Source;
    pravix::Ref<pravix::String> m_Handle;
    int32_t m_TargetCode = 0;
    bool m_Invert = false;
    bool m_Raw = false;
    bool m_IgnoreZeroUntilMoved = false;
    float m_Scale = 1.0f;
    float m_Sensitivity = 1.0f;
    float m_LowerDeadZone = 0.0f;
    float m_UpperDeadZone = 1.0f;
    HelmRange m_FromRange;
    HelmRange m_ToRange;
};
} // namespace Game
