#include "managed/game/input/HelmProfile.h"

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmText.h"

GAME_CLASS(HelmProfile, pravix::Object) {}

namespace Game
{
namespace
{
bool PlatformHoldsAny(const pravix::Ref<pravix::String>& platform, HelmProfile::TextArray* texts)
{
    if (texts == nullptr)
        return false;
    for (pravix::String* text : *texts)
        if (platform->Contains(HelmUpperCase(text)))
            return true;
    return false;
}

template <class T> T* PinnedForever(T* object)
{
    pravix::NewHandle(object, pravix::HandleKind::kStrong);
    return object;
}

pravix::RuntimeType* TypeOf(pravix::Class* klass)
{
    return static_cast<pravix::RuntimeType*>(klass->SystemType());
}
} // namespace

HelmProfile::HelmProfile()
    : m_DisplayName(pravix::String::Empty()), m_MetaText(pravix::String::Empty()),
      m_AnalogMappingList(MappingArray::New(0)), m_ButtonMappingList(MappingArray::New(0)),
      m_IncludedPlatforms(TextArray::New(0)), m_ExcludedPlatforms(TextArray::New(0))
{
}

const HelmProfile::SharedSources& HelmProfile::Statics()
{
    static const SharedSources s_Statics{
        PinnedForever(pravix::NewObject<TypeSet>()),
        PinnedForever(pravix::NewObject<HelmMouseButtonSource>(0)),
        PinnedForever(pravix::NewObject<HelmMouseButtonSource>(1)),
        PinnedForever(pravix::NewObject<HelmMouseButtonSource>(2)),
        PinnedForever(pravix::NewObject<HelmMouseAxisSource>(pravix::Literal<"x">())),
        PinnedForever(pravix::NewObject<HelmMouseAxisSource>(pravix::Literal<"y">())),
        PinnedForever(pravix::NewObject<HelmMouseAxisSource>(pravix::Literal<"wheel">())),
    };
    return s_Statics;
}

bool HelmProfile::EngineVersionFits() const
{
    const HelmVersion engine = HelmVersion::OfEngine();
    return m_MinEngineVersion.CompareTo(engine) <= 0 && engine.CompareTo(m_MaxEngineVersion) <= 0;
}

bool HelmProfile::SuitsThisPlatform()
{
    if (!EngineVersionFits())
        return false;
    const pravix::Ref<pravix::String> platform(HelmInputManager::PlatformName());
    if (PlatformHoldsAny(platform, m_ExcludedPlatforms))
        return false;
    if (m_IncludedPlatforms.Get() == nullptr || m_IncludedPlatforms->Length() == 0)
        return true;
    return PlatformHoldsAny(platform, m_IncludedPlatforms);
}

void HelmProfile::HideProfileType(pravix::RuntimeType* type)
{
    Statics().hiddenProfileTypes->Set(type, true);
}

bool HelmProfile::IsProfileTypeHidden(HelmProfile* profile)
{
    return Statics().hiddenProfileTypes->ContainsKey(TypeOf(pravix::Ref<HelmProfile>(profile)->GetClass()));
}

void HelmProfile::SetSensitivity(float sensitivity)
{
    m_Sensitivity = TessalyEngine::Mathf::ClampUnit(sensitivity);
}

void HelmProfile::SetLowerDeadZone(float deadZone)
{
    m_LowerDeadZone = TessalyEngine::Mathf::ClampUnit(deadZone);
}

void HelmProfile::SetUpperDeadZone(float deadZone)
{
    m_UpperDeadZone = TessalyEngine::Mathf::ClampUnit(deadZone);
}
} // namespace Game
