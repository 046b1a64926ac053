#pragma once

// Lets data written under a managed field's former names read into the field: every field that carries
// TessalyEngine.Serialization.FormerlySerializedAsAttribute has its old names registered with the
// serialization's renamed fields, under the name of its own class and of every class that inherits it.
// Runs when the managed images are open.
void RegisterFormerFieldNames();
