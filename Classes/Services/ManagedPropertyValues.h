#pragma once
#include <optional>

#include "Platform/iOS/Services/PropertyValue.h"
#include "Runtime/Pravix/ScriptingTypes.h"

// Notification user info between property-list values and managed objects: dictionaries become the
// common Dictionary<string, object>, arrays the common List<object>, data a list of boxed bytes,
// numbers boxed values of their C type. A value or key of another kind raises "Invalid key/value
// type." into the calling script.
ManagedObjectPtr ManagedValueFromObject(const ios::PropertyValue& value);
// Null gives none; pairs and elements that convert to none are left out.
std::optional<ios::PropertyValue> ObjectFromManagedValue(ManagedObjectPtr object);
