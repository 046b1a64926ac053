#pragma once

// Registers the module's internal calls under their managed names.
void RegisterBindingsModule();
