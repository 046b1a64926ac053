#include "Runtime/Graphics/Procedural/SubstanceInput.h"

int SubstanceComponentCount(int32_t internalType)
{
    static const int kCounts[11] = {1, 2, 3, 4, 1, 0, 0, 0, 2, 3, 4};
    return internalType >= 0 && internalType < 11 ? kCounts[internalType] : 0;
}

bool IsSubstanceIntegerType(int32_t internalType)
{
    return internalType == 4 || (internalType >= 8 && internalType <= 10);
}
