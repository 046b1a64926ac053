#include "managed/engine/Events/ScriptingHelpers.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"

namespace TessalyEngine
{
namespace scriptinghelpersdetail
{
bool ParametersTake(const pravix::Method& method, const pravix::Class* const* classes, size_t count)
{
    if (method.parameters.size() != count)
        return false;
    for (size_t i = 0; i < count; i++)
    {
        const pravix::Type* parameter = method.parameters[i];
        const pravix::Class* given = classes[i];
        if (parameter->byRef || parameter->klass == nullptr || given == nullptr)
            return false;
        if (parameter->klass->valueType || given->valueType ? parameter->klass != given
                                                            : !parameter->klass->IsAssignableFrom(given))
            return false;
    }
    return true;
}
} // namespace scriptinghelpersdetail

void ScriptingHelpers::CheckBindable(const pravix::Method& method, pravix::Object* target,
                                     pravix::Class* const* classes, size_t count)
{
    const bool targetFits = method.IsStatic() || (target != nullptr && pravix::IsInstanceOf(target, method.klass));
    if (!targetFits || !scriptinghelpersdetail::ParametersTake(method, classes, count))
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
            pravix::Str("Method arguments are incompatible with the delegate.")));
}

pravix::Object* ScriptingHelpers::GetDelegateMethod(pravix::DelegateBase* action)
{
    pravix::Ref<pravix::DelegateBase> checked = action;
    const pravix::Method* method = checked->GetMethod();
    if (method == nullptr)
        return action;
    return pravix::MethodInfo::For(method);
}
} // namespace TessalyEngine
