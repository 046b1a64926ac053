#include "Runtime/Bindings/FormerFieldNames.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Class.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"
#include "managed/engine/Serialization.h"

namespace formerfieldnamedetail
{
// The old names of the fields the class declares or inherits, under the class's name.
void RegisterClass(pravix::Class* klass, pravix::Class* formerName)
{
    using TessalyEngine::Serialization::FormerlySerializedAsAttribute;
    for (pravix::Class* declaring = klass; declaring != nullptr; declaring = declaring->parent)
    {
        for (const pravix::Field& field : declaring->fields)
        {
            for (size_t i = 0; i < field.attributes.size() && i < field.attributeFactories.size(); i++)
            {
                if (field.attributes[i] != formerName)
                    continue;
                auto* attribute = pravix::As<FormerlySerializedAsAttribute>(field.attributeFactories[i]());
                if (attribute != nullptr && !pravix::String::IsNullOrEmpty(attribute->GetOldName()))
                    RegisterRenamedField(klass->name, attribute->GetOldName()->ToUTF8().c_str(), field.name);
            }
        }
    }
}
} // namespace formerfieldnamedetail

void RegisterFormerFieldNames()
{
    pravix::Class* formerName = TessalyEngine::Serialization::FormerlySerializedAsAttribute::StaticClass();
    for (pravix::Image* image : pravix::LoadedImages())
    {
        for (pravix::Class* klass : image->GetClasses())
            formerfieldnamedetail::RegisterClass(klass, formerName);
    }
    // Images list generic definitions only; their instances in use are recorded apart.
    for (pravix::Class* instance : pravix::GenericInstances())
        formerfieldnamedetail::RegisterClass(instance, formerName);
}
