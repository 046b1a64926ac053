#pragma once
#include <type_traits>

#include "managed/engine/Color.h"
#include "managed/engine/Object.h"

namespace TessalyEngine::UI
{
// How the package's setters store: each returns true only when it stored a new value, and the caller
// marks layout or graphics dirty only then.
class PropertySetter
{
public:
    PropertySetter() = delete;

    // Equal under the type's own equality: nothing stored.
    template <class T> static bool SetValue(T& field, T value)
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }
    // Engine objects compare by engine-object equality, so a destroyed one equals null.
    template <class T, class U> static bool SetReference(pravix::Ref<T>& field, U* value)
    {
        if constexpr (std::is_base_of_v<TessalyEngine::Object, T>)
        {
            if (TessalyEngine::Object::AreSame(field, value))
                return false;
        }
        else if (field.Get() == value)
            return false;
        field = value;
        return true;
    }
    // Exact comparison of the four channels.
    static bool SetColor(Color& field, Color value)
    {
        if (field.r == value.r && field.g == value.g && field.b == value.b && field.a == value.a)
            return false;
        field = value;
        return true;
    }
};
} // namespace TessalyEngine::UI
