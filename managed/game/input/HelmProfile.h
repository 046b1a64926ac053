#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/game/input/HelmMapping.h"
#include "managed/game/input/HelmMouseAxisSource.h"
#include "managed/game/input/HelmMouseButtonSource.h"
#include "managed/game/input/HelmVersion.h"

namespace Game
{
// What one kind of input device is to the library: where it applies (platform texts, engine versions),
// how a joystick is recognised as it, and the analog and button mappings that drive its controls. Filled
// once by its constructor; mappings share the static source objects. Main thread.
class HelmProfile : public pravix::Object
{
    PRAVIX_OBJECT(HelmProfile, pravix::Object)
public:
    using MappingArray = pravix::Array<pravix::Ref<HelmMapping>>;
    using TextArray = pravix::Array<pravix::Ref<pravix::String>>;

    HelmProfile();

    virtual bool IsKnown() = 0;
    virtual bool IsJoystick() = 0;
    virtual bool MatchesJoystickName(pravix::String* joystickName) = 0;
    virtual bool MatchesFallbackPattern(pravix::String* joystickName) = 0;
    virtual bool MatchesNameOrFallback(pravix::String* joystickName) = 0;
    bool IsNotJoystick() { return !IsJoystick(); }

    // The engine version within the limits, both included, and the input manager's platform text holding
    // no excluded text and, when any are listed, an included one; texts are upper-cased before the search.
    bool SuitsThisPlatform();
    // Reads the engine version afresh at every call.
    bool EngineVersionFits() const;

    // Types deriving from the profile base only; the input manager checks that before calling.
    static void HideProfileType(pravix::RuntimeType* type);
    static bool IsProfileTypeHidden(HelmProfile* profile);

    static HelmMouseButtonSource* MouseButton0() { return Statics().mouseButton0; }
    static HelmMouseButtonSource* MouseButton1() { return Statics().mouseButton1; }
    static HelmMouseButtonSource* MouseButton2() { return Statics().mouseButton2; }
    static HelmMouseAxisSource* MouseAxisX() { return Statics().mouseAxisX; }
    static HelmMouseAxisSource* MouseAxisY() { return Statics().mouseAxisY; }
    static HelmMouseAxisSource* MouseWheelAxis() { return Statics().mouseWheelAxis; }

    pravix::String* DisplayName() const { return m_DisplayName; }
    void SetDisplayName(pravix::String* name) { m_DisplayName = name; }
    pravix::String* MetaText() const { return m_MetaText; }
    void SetMetaText(pravix::String* text) { m_MetaText = text; }
    MappingArray* AnalogMappingList() const { return m_AnalogMappingList; }
    void SetAnalogMappingList(MappingArray* mappings) { m_AnalogMappingList = mappings; }
    MappingArray* ButtonMappingList() const { return m_ButtonMappingList; }
    void SetButtonMappingList(MappingArray* mappings) { m_ButtonMappingList = mappings; }
    int32_t AnalogCount() const { return m_AnalogMappingList->Length(); }
    int32_t ButtonCount() const { return m_ButtonMappingList->Length(); }
    TextArray* IncludedPlatforms() const { return m_IncludedPlatforms; }
    void SetIncludedPlatforms(TextArray* platforms) { m_IncludedPlatforms = platforms; }
    TextArray* ExcludedPlatforms() const { return m_ExcludedPlatforms; }
    void SetExcludedPlatforms(TextArray* platforms) { m_ExcludedPlatforms = platforms; }
    HelmVersion MinEngineVersion() const { return m_MinEngineVersion; }
    void SetMinEngineVersion(const HelmVersion& version) { m_MinEngineVersion = version; }
    HelmVersion MaxEngineVersion() const { return m_MaxEngineVersion; }
    void SetMaxEngineVersion(const HelmVersion& version) { m_MaxEngineVersion = version; }
    // The three setters clamp to 0..1.
    float Sensitivity() const { return m_Sensitivity; }
    void SetSensitivity(float sensitivity);
    float LowerDeadZone() const { return m_LowerDeadZone; }
    void SetLowerDeadZone(float deadZone);
    float UpperDeadZone() const { return m_UpperDeadZone; }
    void SetUpperDeadZone(float deadZone);

private:
    using TypeSet = pravix::Dictionary<pravix::Ref<pravix::RuntimeType>, bool>;

    struct SharedSources
    {
        pravix::Ref<TypeSet> hiddenProfileTypes;
        pravix::Ref<HelmMouseButtonSource> mouseButton0;
        pravix::Ref<HelmMouseButtonSource> mouseButton1;
        pravix::Ref<HelmMouseButtonSource> mouseButton2;
        pravix::Ref<HelmMouseAxisSource> mouseAxisX;
        pravix::Ref<HelmMouseAxisSource> mouseAxisY;
        pravix::Ref<HelmMouseAxisSource> mouseWheelAxis;
    };
    static const SharedSources& Statics();

    pravix::Ref<pravix::String> m_DisplayName;
    pravix::Ref<pravix::String> m_MetaText;
    pravix::Ref<MappingArray> m_AnalogMappingList;
    pravix::Ref<MappingArray> m_ButtonMappingList;
    pravix::Ref<TextArray> m_IncludedPlatforms;
    pravix::Ref<TextArray> m_ExcludedPlatforms;
    HelmVersion m_MinEngineVersion{3, 0, 0, 0};
    HelmVersion m_MaxEngineVersion{9, 0, 0, 0};
    float m_Sensitivity = 1.0f;
    float m_LowerDeadZone = 0.0f;
    float m_UpperDeadZone = 1.0f;
};
} // namespace Game
