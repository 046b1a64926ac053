#pragma once

// The player loop's cloud services step: the loaded cloud web services manager updates its handlers.
void CloudServicesUpdateStep();
