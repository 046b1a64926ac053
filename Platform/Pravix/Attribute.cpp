#include "Platform/Pravix/Attribute.h"

PRAVIX_DEFINE_CLASS(pravix::Attribute, pravix::Object, "mscorlib.dll", "System", "Attribute") {}
