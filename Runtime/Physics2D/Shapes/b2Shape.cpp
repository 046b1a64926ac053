#include "Runtime/Physics2D/Shapes/b2Shape.h"

#include "Runtime/Physics2D/Common/b2SolverTuning.h"

float b2DefaultSkinRadius()
{
    return b2GetSolverTuning().skinValue;
}
