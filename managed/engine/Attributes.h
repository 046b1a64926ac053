#pragma once
#include <cstdint>

#include "Platform/Pravix/Attribute.h"
#include "Platform/Pravix/SystemType.h"

// The attribute classes of the engine API. Apart from the attribute helper's queries they are read only
// through reflection, which builds them with the arguments given where they were applied.
namespace TessalyEngine
{
// A game object holds at most one component of a class that carries it, subclasses included.
class DisallowMultipleInclusion : public pravix::Attribute
{
    PRAVIX_OBJECT(DisallowMultipleInclusion, pravix::Attribute)
public:
    DisallowMultipleInclusion() = default;
};

// Up to three component types that must be on the game object with the class.
class RequiredComponents : public pravix::Attribute
{
    PRAVIX_OBJECT(RequiredComponents, pravix::Attribute)
public:
    RequiredComponents() = default;
    explicit RequiredComponents(pravix::RuntimeType* requiredComponent) : m_Type0(requiredComponent) {}

    PRAVIX_FIELD(m_Type0, pravix::kFieldPublic, pravix::Ref<pravix::RuntimeType>);
    PRAVIX_FIELD(m_Type1, pravix::kFieldPublic, pravix::Ref<pravix::RuntimeType>);
    PRAVIX_FIELD(m_Type2, pravix::kFieldPublic, pravix::Ref<pravix::RuntimeType>);
};

// The script also runs outside play mode.
class RunInEditMode : public pravix::Attribute
{
    PRAVIX_OBJECT(RunInEditMode, pravix::Attribute)
public:
    RunInEditMode() = default;
};

class DefaultExecutionOrder : public pravix::Attribute
{
    PRAVIX_OBJECT(DefaultExecutionOrder, pravix::Attribute)
public:
    DefaultExecutionOrder() = default;
    explicit DefaultExecutionOrder(int32_t order) : m_Order(order) {}
    PRAVIX_GETTER(int32_t, order, GetOrder) const { return m_Order; }

private:
    int32_t m_Order = 0;
};

class AssemblyIsEditorAssembly : public pravix::Attribute
{
    PRAVIX_OBJECT(AssemblyIsEditorAssembly, pravix::Attribute)
public:
    AssemblyIsEditorAssembly() = default;
};

class PreferBinarySerialization : public pravix::Attribute
{
    PRAVIX_OBJECT(PreferBinarySerialization, pravix::Attribute)
public:
    PreferBinarySerialization() = default;
};

// The base of attributes that change how a field is shown.
class PropertyAttribute : public pravix::Attribute
{
    PRAVIX_OBJECT(PropertyAttribute, pravix::Attribute)
public:
    PropertyAttribute() = default;
};

class InspectorHeader : public PropertyAttribute
{
    PRAVIX_OBJECT(InspectorHeader, PropertyAttribute)
public:
    InspectorHeader() = default;
    explicit InspectorHeader(pravix::String* text) : header(text) {}
    PRAVIX_FIELD(header, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};

class InspectorTooltip : public PropertyAttribute
{
    PRAVIX_OBJECT(InspectorTooltip, PropertyAttribute)
public:
    InspectorTooltip() = default;
    explicit InspectorTooltip(pravix::String* text) : tooltip(text) {}
    PRAVIX_FIELD(tooltip, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};

// Among a PRAVIX_FIELD_DESCRIBED entry's attributes: the inspector's tooltip for the field.
#define FIELD_TOOLTIP(text) .template Attribute<::TessalyEngine::InspectorTooltip>(text)

class HideInInspector : public pravix::Attribute
{
    PRAVIX_OBJECT(HideInInspector, pravix::Attribute)
public:
    HideInInspector() = default;
};

class InspectorMultiline : public PropertyAttribute
{
    PRAVIX_OBJECT(InspectorMultiline, PropertyAttribute)
public:
    InspectorMultiline() = default;
    explicit InspectorMultiline(int32_t lineCount) : lines(lineCount) {}
    PRAVIX_FIELD(lines, pravix::kFieldPublic, int32_t) = 0;
};

class InspectorSpacing : public pravix::Attribute
{
    PRAVIX_OBJECT(InspectorSpacing, pravix::Attribute)
public:
    InspectorSpacing() = default;
    explicit InspectorSpacing(float spacing) : height(spacing) {}
    PRAVIX_FIELD(height, pravix::kFieldPublic, float) = 8.0f;
};

// A state-machine behaviour that carries it is shared between the animators that use it.
class SharedBetweenAnimatorsAttribute : public pravix::Attribute
{
    PRAVIX_OBJECT(SharedBetweenAnimatorsAttribute, pravix::Attribute)
public:
    SharedBetweenAnimatorsAttribute() = default;
};

class InspectorTextArea : public pravix::Attribute
{
    PRAVIX_OBJECT(InspectorTextArea, pravix::Attribute)
public:
    InspectorTextArea() = default;
    InspectorTextArea(int32_t minimumLines, int32_t maximumLines) : minLines(minimumLines), maxLines(maximumLines) {}
    PRAVIX_FIELD(minLines, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(maxLines, pravix::kFieldPublic, int32_t) = 0;
};

class ExcludedFromDocs : public pravix::Attribute
{
    PRAVIX_OBJECT(ExcludedFromDocs, pravix::Attribute)
public:
    ExcludedFromDocs() = default;
};

// A context-menu item for the method it is applied to.
class ContextMenuEntryAttribute : public pravix::Attribute
{
    PRAVIX_OBJECT(ContextMenuEntryAttribute, pravix::Attribute)
public:
    static constexpr int32_t kDefaultPriority = 1000000;

    ContextMenuEntryAttribute() = default;
    explicit ContextMenuEntryAttribute(pravix::String* name, bool isValidate = false, int32_t order = kDefaultPriority)
        : itemName(name), validate(isValidate), priority(order)
    {
    }

    PRAVIX_FIELD(itemName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(validate, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(priority, pravix::kFieldPublic, int32_t) = kDefaultPriority;
};

// The default of an optional parameter, as text.
class DefaultParameterValue : public pravix::Attribute
{
    PRAVIX_OBJECT(DefaultParameterValue, pravix::Attribute)
public:
    DefaultParameterValue() = default;
    explicit DefaultParameterValue(pravix::String* value) : DefaultValue(value) {}

    PRAVIX_GETTER(pravix::Object*, Value, GetValue) const { return DefaultValue; }
    bool Equals(pravix::Object* other) override;
    int32_t GetHashCode() override;

    PRAVIX_FIELD(DefaultValue, pravix::kFieldPublic, pravix::Ref<pravix::Object>);
};
// The four codes a RuleTextAttribute is written with; it records the code's name.
enum RuleCode : int32_t
{
    kRuleCodeGeneral = 0,
    kRuleCodeNaming = 1,
    kRuleCodePerformance = 2,
    kRuleCodeCompatibility = 3,
};

// A rule's text for the engine's tools, on a member of the engine API.
class RuleTextAttribute : public pravix::Attribute
{
    PRAVIX_OBJECT(RuleTextAttribute, pravix::Attribute)
public:
    RuleTextAttribute() = default;
    // The code's literal name.
    explicit RuleTextAttribute(RuleCode code);
    explicit RuleTextAttribute(pravix::String* text) : m_Text(text) {}

    PRAVIX_VIRTUAL_MESSAGE(pravix::String*, ToString) override { return m_Text; }

    PRAVIX_FIELD(m_Text, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};

// The byte alignment the compiler gives the value type it is applied to; 1 until set.
class StructAlignmentAttribute : public pravix::Attribute
{
    PRAVIX_OBJECT(StructAlignmentAttribute, pravix::Attribute)
public:
    StructAlignmentAttribute() = default;

    PRAVIX_FIELD(m_Align, pravix::kFieldPublic, int32_t) = 1;
};
} // namespace TessalyEngine
PRAVIX_ENUM(TessalyEngine::RuleCode)
