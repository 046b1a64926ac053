#include "managed/engine/Attributes.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Enum.h"

#define TESSALY_ENGINE_ATTRIBUTE(Type, Base)                                                                           \
    PRAVIX_DEFINE_CLASS(TessalyEngine::Type, Base, TESSALY_ENGINE_IMAGE, "TessalyEngine", #Type)

TESSALY_ENGINE_ATTRIBUTE(DisallowMultipleInclusion, pravix::Attribute) {}
TESSALY_ENGINE_ATTRIBUTE(RequiredComponents, pravix::Attribute)
{
    c.Constructor<pravix::RuntimeType*>();
}
TESSALY_ENGINE_ATTRIBUTE(RunInEditMode, pravix::Attribute) {}
TESSALY_ENGINE_ATTRIBUTE(DefaultExecutionOrder, pravix::Attribute)
{
    c.Constructor<int32_t>();
}
TESSALY_ENGINE_ATTRIBUTE(AssemblyIsEditorAssembly, pravix::Attribute) {}
TESSALY_ENGINE_ATTRIBUTE(PreferBinarySerialization, pravix::Attribute) {}
TESSALY_ENGINE_ATTRIBUTE(PropertyAttribute, pravix::Attribute) {}
TESSALY_ENGINE_ATTRIBUTE(InspectorHeader, TessalyEngine::PropertyAttribute)
{
    c.Constructor<pravix::String*>();
}
TESSALY_ENGINE_ATTRIBUTE(InspectorTooltip, TessalyEngine::PropertyAttribute)
{
    c.Constructor<pravix::String*>();
}
TESSALY_ENGINE_ATTRIBUTE(HideInInspector, pravix::Attribute) {}
TESSALY_ENGINE_ATTRIBUTE(InspectorMultiline, TessalyEngine::PropertyAttribute)
{
    c.Constructor<int32_t>();
}
TESSALY_ENGINE_ATTRIBUTE(InspectorSpacing, pravix::Attribute)
{
    c.Constructor<float>();
}
TESSALY_ENGINE_ATTRIBUTE(SharedBetweenAnimatorsAttribute, pravix::Attribute) {}
TESSALY_ENGINE_ATTRIBUTE(InspectorTextArea, pravix::Attribute)
{
    c.Constructor<int32_t, int32_t>();
}
TESSALY_ENGINE_ATTRIBUTE(ExcludedFromDocs, pravix::Attribute) {}
TESSALY_ENGINE_ATTRIBUTE(ContextMenuEntryAttribute, pravix::Attribute)
{
    c.Constructor<pravix::String*>();
    c.Constructor<pravix::String*, bool>();
    c.Constructor<pravix::String*, bool, int32_t>();
}
TESSALY_ENGINE_ATTRIBUTE(DefaultParameterValue, pravix::Attribute)
{
    c.Constructor<pravix::String*>();
}
TESSALY_ENGINE_ATTRIBUTE(RuleTextAttribute, pravix::Attribute)
{
    c.Constructor<TessalyEngine::RuleCode>();
    c.Constructor<pravix::String*>();
}
TESSALY_ENGINE_ATTRIBUTE(StructAlignmentAttribute, pravix::Attribute) {}
ENGINE_ENUM(RuleCode)
{
    c.Literal("General", TessalyEngine::kRuleCodeGeneral);
    c.Literal("Naming", TessalyEngine::kRuleCodeNaming);
    c.Literal("Performance", TessalyEngine::kRuleCodePerformance);
    c.Literal("Compatibility", TessalyEngine::kRuleCodeCompatibility);
}
#undef TESSALY_ENGINE_ATTRIBUTE

namespace TessalyEngine
{
RuleTextAttribute::RuleTextAttribute(RuleCode code) : RuleTextAttribute(pravix::Enum::GetName(code)) {}

bool DefaultParameterValue::Equals(pravix::Object* other)
{
    auto* that = pravix::As<DefaultParameterValue>(other);
    if (that == nullptr)
        return false;
    if (!DefaultValue)
        return that->GetValue() == nullptr;
    return DefaultValue->Equals(that->GetValue());
}

int32_t DefaultParameterValue::GetHashCode()
{
    return DefaultValue ? DefaultValue->GetHashCode() : pravix::Attribute::GetHashCode();
}
} // namespace TessalyEngine
