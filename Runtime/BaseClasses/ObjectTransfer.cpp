#include "Runtime/BaseClasses/ObjectTransfer.h"

#include "Runtime/Transfer/TypeTree.h"

void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t transferFlags)
{
    const ClassTypeRecord* type = object.GetTypeRecord();
    TypeTreeTransfer transfer(tree, transferFlags, &object, type != nullptr ? static_cast<size_t>(type->size) : 0);
    object.TransferTypeTree(transfer);
}
