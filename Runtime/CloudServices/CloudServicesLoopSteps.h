#pragma once

// The player loop's cloud services step: the loaded cloud web services manager updates its handlers and
// the hardware statistics report reads its answer.
void CloudServicesUpdateStep();
// The module's hardware statistics report, while the module runs.
void UpdateHardwareStatsReport();
