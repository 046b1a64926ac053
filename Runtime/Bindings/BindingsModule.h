#pragma once

// Fills the seams through which engine modules call into the managed API: the scene notifications.
void RegisterBindingsModule();
