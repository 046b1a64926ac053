#pragma once
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/SystemType.h"

namespace Game
{
// Every int, bool and float field the object's classes register, its own and its bases': the counters and
// flags goals and effects keep, whatever their kind, without each naming them again. The visit gets the field
// and its address in the object.
template <class Visit> void ForEachValueField(pravix::Object* object, Visit visit)
{
    for (pravix::Class* klass = object->GetClass(); klass != nullptr; klass = klass->parent)
        for (const pravix::Field& field : klass->fields)
        {
            if ((field.flags & pravix::kFieldStatic) != 0 || field.type == nullptr || field.type->byRef)
                continue;
            const int32_t kind = field.type->kind;
            if (kind != pravix::kElementI4 && kind != pravix::kElementBoolean && kind != pravix::kElementR4)
                continue;
            visit(field, reinterpret_cast<char*>(object) + field.offset);
        }
}
} // namespace Game
