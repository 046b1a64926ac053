#pragma once

#include "Platform/Pravix/Attribute.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// On a single-instance behaviour: the resource path of the prefab its instance is made from.
class SingletonResourceTag : public pravix::Attribute
{
    PRAVIX_OBJECT(SingletonResourceTag, pravix::Attribute)
public:
    SingletonResourceTag() = default;
    explicit SingletonResourceTag(pravix::String* resourcePath) : path(resourcePath) {}

    PRAVIX_FIELD(path, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
