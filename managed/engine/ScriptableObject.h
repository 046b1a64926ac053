#pragma once
#include "managed/engine/Object.h"

namespace TessalyEngine
{
// TessalyEngine.ScriptableObject: the base of script data objects, whose native side is a script object
// without a game object. Made with new, it still gets its native object, with a warning.
class ScriptableObject : public Object
{
    PRAVIX_OBJECT(ScriptableObject, Object)
public:
    ScriptableObject();

    // By script class name; null, with an error, for no script or one that is no scriptable object.
    static ScriptableObject* CreateInstance(pravix::String* className);
    static Object* CreateInstance(pravix::RuntimeType* type);
    template <class T> static T* CreateInstance() { return pravix::Cast<T>(CreateInstance(RuntimeTypeOf<T>())); }
};
} // namespace TessalyEngine
