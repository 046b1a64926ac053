#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Transfer/SafeReadTransfer.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"

namespace gamemanagertransferdetail
{
void TransferEmptyRoot(TypeTreeTransfer& transfer, Object& manager, const char* typeName)
{
    transfer.OpenField("Base", typeName, &manager, kNoMetaFlags);
    transfer.CloseField();
}

// A root stored as another type goes through its registered conversion.
void TransferEmptyRoot(SafeReadTransfer& transfer, Object& manager, const char* typeName)
{
    SafeReadTransfer::ConversionFunction conversion = nullptr;
    const int found = transfer.OpenField("Base", typeName, conversion, false);
    if (found == 0)
        return;
    if (found < 0 && conversion != nullptr)
        conversion(&manager, transfer);
    transfer.CloseField();
}
} // namespace gamemanagertransferdetail

void GlobalGameManager::TransferTypeTree(TypeTreeTransfer& transfer)
{
    gamemanagertransferdetail::TransferEmptyRoot(transfer, *this, "GlobalGameManager");
}

void GlobalGameManager::TransferSafeRead(SafeReadTransfer& transfer)
{
    gamemanagertransferdetail::TransferEmptyRoot(transfer, *this, "GlobalGameManager");
}

void LevelGameManager::TransferTypeTree(TypeTreeTransfer& transfer)
{
    gamemanagertransferdetail::TransferEmptyRoot(transfer, *this, "LevelGameManager");
}

void LevelGameManager::TransferSafeRead(SafeReadTransfer& transfer)
{
    gamemanagertransferdetail::TransferEmptyRoot(transfer, *this, "LevelGameManager");
}
