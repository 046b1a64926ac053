#include "Runtime/Physics2D/Common/b2SolverTuning.h"

b2SolverTuning& b2GetSolverTuning()
{
    static b2SolverTuning tuning;
    return tuning;
}
