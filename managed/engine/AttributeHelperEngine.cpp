#include "managed/engine/AttributeHelperEngine.h"
#include "managed/engine/EngineClass.h"

#include <vector>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Attributes.h"
#include "managed/engine/PravixBehaviour.h"

ENGINE_CLASS(AttributeHelperEngine, pravix::Object)
{
    using TessalyEngine::AttributeHelperEngine;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
    c.Method("CheckIsEditorScript", &AttributeHelperEngine::CheckIsEditorScript);
}

namespace TessalyEngine
{
namespace attributehelperdetail
{
pravix::RuntimeType* TypeOfClass(pravix::Class* klass)
{
    return static_cast<pravix::RuntimeType*>(klass->SystemType());
}

// The class and its bases, most derived first, up to the stop class.
std::vector<pravix::Class*> WalkBelowStopClass(pravix::RuntimeType* type)
{
    std::vector<pravix::Class*> classes;
    pravix::Class* stop = PravixBehaviour::StaticClass();
    for (pravix::Class* current = pravix::ClassFromSystemType(type); current != nullptr && current != stop;
         current = current->parent)
        classes.push_back(current);
    return classes;
}
} // namespace attributehelperdetail

pravix::Array<pravix::Ref<pravix::Object>>*
AttributeHelperEngine::AttributesOf(pravix::RuntimeType* klass, pravix::Class* attributeClass, bool inherit)
{
    pravix::Array<pravix::Ref<pravix::Object>>* all =
        pravix::Ref<pravix::RuntimeType>(klass)->GetCustomAttributes(inherit);
    int32_t count = 0;
    for (int32_t i = 0; all != nullptr && i < all->Length(); i++)
        count += pravix::IsInstanceOf(all->Data()[i], attributeClass) ? 1 : 0;
    auto* matching = pravix::Array<pravix::Ref<pravix::Object>>::New(count);
    int32_t next = 0;
    for (int32_t i = 0; all != nullptr && i < all->Length(); i++)
    {
        if (pravix::IsInstanceOf(all->Data()[i], attributeClass))
            matching->Data()[next++] = all->Data()[i];
    }
    return matching;
}

pravix::RuntimeType* AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(pravix::RuntimeType* type)
{
    const std::vector<pravix::Class*> classes = attributehelperdetail::WalkBelowStopClass(type);
    for (auto basic = classes.rbegin(); basic != classes.rend(); ++basic)
    {
        pravix::RuntimeType* candidate = attributehelperdetail::TypeOfClass(*basic);
        if (AttributesOf(candidate, DisallowMultipleInclusion::StaticClass(), false)->Length() != 0)
            return candidate;
    }
    return nullptr;
}

pravix::Array<pravix::Ref<pravix::RuntimeType>>*
AttributeHelperEngine::GetRequiredComponents(pravix::RuntimeType* klass)
{
    using TypeList = pravix::List<pravix::Ref<pravix::RuntimeType>>;
    pravix::Class* stop = PravixBehaviour::StaticClass();
    TypeList* result = nullptr;
    for (pravix::Class* current : attributehelperdetail::WalkBelowStopClass(klass))
    {
        pravix::Array<pravix::Ref<pravix::Object>>* attributes =
            AttributesOf(attributehelperdetail::TypeOfClass(current), RequiredComponents::StaticClass(), false);
        for (int32_t i = 0; i < attributes->Length(); i++)
        {
            auto* required = pravix::Cast<RequiredComponents>(attributes->Data()[i].Get());
            if (result == nullptr && attributes->Length() == 1 && current->parent == stop)
                return pravix::Array<pravix::Ref<pravix::RuntimeType>>::From(
                    {required->m_Type0, required->m_Type1, required->m_Type2});
            if (result == nullptr)
                result = pravix::NewObject<TypeList>();
            for (pravix::RuntimeType* type :
                 {required->m_Type0.Get(), required->m_Type1.Get(), required->m_Type2.Get()})
            {
                if (type != nullptr)
                    result->Add(type);
            }
        }
    }
    if (result == nullptr)
        return nullptr;
    auto* types = pravix::Array<pravix::Ref<pravix::RuntimeType>>::New(result->Count());
    for (int32_t i = 0; i < result->Count(); i++)
        types->Data()[i] = (*result)[i];
    return types;
}

bool AttributeHelperEngine::CheckIsEditorScript(pravix::RuntimeType* klass)
{
    for (pravix::Class* current : attributehelperdetail::WalkBelowStopClass(klass))
    {
        if (AttributesOf(attributehelperdetail::TypeOfClass(current), RunInEditMode::StaticClass(), false)->Length() !=
            0)
            return true;
    }
    return false;
}

int32_t AttributeHelperEngine::GetDefaultExecutionOrderFor(pravix::RuntimeType* klass)
{
    DefaultExecutionOrder* attribute = FirstAttributeOfType<DefaultExecutionOrder>(klass);
    return attribute != nullptr ? attribute->GetOrder() : 0;
}
} // namespace TessalyEngine
