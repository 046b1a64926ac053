#pragma once
#include <cstdint>

#include "Platform/Pravix/Attribute.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// The place of a component class in the editor's add-component menu: a path with "/" between levels and
// a sort position within its level. Read only through reflection.
class ComponentMenuAttribute : public pravix::Attribute
{
    PRAVIX_OBJECT(ComponentMenuAttribute, pravix::Attribute)
public:
    ComponentMenuAttribute() = default;
    explicit ComponentMenuAttribute(pravix::String* path) : menuPath(path) {}
    ComponentMenuAttribute(pravix::String* path, int32_t menuOrder) : menuPath(path), order(menuOrder) {}

    PRAVIX_GETTER(pravix::String*, componentMenu, GetMenuPath) const { return menuPath; }
    PRAVIX_GETTER(int32_t, componentOrder, GetOrder) const { return order; }

    PRAVIX_FIELD(menuPath, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(order, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace TessalyEngine
