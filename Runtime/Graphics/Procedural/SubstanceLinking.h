#pragma once
#include <vector>

namespace substance
{
struct EngineContext;
}
struct ProceduralMaterialData;

// Links the jobs into one set of linked data and one kit engine handle shared by all of them; a job
// that cannot be linked is marked broken. Worker thread, one link at a time.
void PackSubstances(const std::vector<ProceduralMaterialData*>& jobs, substance::EngineContext* engine);
