#pragma once
#include "Platform/Pravix/ClassBuilder.h"

namespace pravix
{
// System.Attribute: the base of the classes that reflection builds for applied attributes.
class Attribute : public Object
{
    PRAVIX_OBJECT(Attribute, Object)
public:
    Attribute() = default;
};
} // namespace pravix
