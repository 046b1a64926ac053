#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// The file services register nothing; at clean-up they free their process-wide text (the copy buffer)
// while the memory manager still exists, not in a static destructor after it is gone.
void CleanupFilesModule();
