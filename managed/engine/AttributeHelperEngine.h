#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/SystemType.h"

namespace TessalyEngine
{
// What a script class declares through attributes, asked by the engine when it adds components and
// builds a script's message cache. The walks go from the class to its bases and stop before
// PravixBehaviour. A static class: the engine finds its queries by name.
class AttributeHelperEngine : public pravix::Object
{
    PRAVIX_OBJECT(AttributeHelperEngine, pravix::Object)
public:
    // The most basic class of the walk that carries DisallowMultipleInclusion itself, or null.
    PRAVIX_STATIC_MESSAGE(pravix::RuntimeType*, GetParentTypeDisallowingMultipleInclusion, pravix::RuntimeType* type);
    // A class right below PravixBehaviour with one RequiredComponents gives its three slots as they are,
    // nulls included; otherwise the non-null types, the class's own first; null when none.
    PRAVIX_STATIC_MESSAGE(pravix::Array<pravix::Ref<pravix::RuntimeType>>*, GetRequiredComponents,
                          pravix::RuntimeType* klass);
    static bool CheckIsEditorScript(pravix::RuntimeType* klass);
    // 0 without the attribute; base classes' attributes count.
    PRAVIX_STATIC_MESSAGE(int32_t, GetDefaultExecutionOrderFor, pravix::RuntimeType* klass);

    // The first attribute of type T on the class or its bases, or null.
    template <class T> static T* FirstAttributeOfType(pravix::RuntimeType* klass)
    {
        pravix::Array<pravix::Ref<pravix::Object>>* found = AttributesOf(klass, T::StaticClass(), true);
        if (found == nullptr || found->Length() == 0)
            return nullptr;
        return pravix::Cast<T>(found->Data()[0].Get());
    }

private:
    // The class library's attribute query for one attribute type.
    static pravix::Array<pravix::Ref<pravix::Object>>* AttributesOf(pravix::RuntimeType* klass,
                                                                    pravix::Class* attributeClass, bool inherit);
};
} // namespace TessalyEngine
