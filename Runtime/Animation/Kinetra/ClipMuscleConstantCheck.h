#pragma once

#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"

namespace kinetra
{
// What is wrong with a constant read from outside that the samplers would index by, or null when it
// is sound: the streamed key frames (inside the data, curve indices below the streamed curve count,
// ascending times, a closing frame past the stop time), the dense frame and curve counts against
// the samples, the index array and the bound values' indices against the clip's curves. Checked once
// at load so the kernels can trust the blob.
const char* FindClipMuscleConstantFault(const ClipMuscleConstant& constant);
} // namespace kinetra
