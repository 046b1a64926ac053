#include "Runtime/Core/Utilities/GraphicsValueRecord.h"

GraphicsValueRecord& GetGraphicsValueRecord()
{
    static GraphicsValueRecord s_Record = {};
    return s_Record;
}
