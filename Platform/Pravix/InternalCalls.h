#pragma once

namespace pravix
{
// The internal-call table: native functions that managed wrappers resolve by name.
// Registering a name again replaces the earlier function.
void RegisterInternalCall(const char* name, const void* function);

// Tries the signature unchanged ("TessalyEngine.Transform::INTERNAL_get_position(TessalyEngine.Vector3&)"),
// then the part before its first "("; null when neither is registered.
const void* ResolveInternalCall(const char* signature);

// Empties the table and gives its memory back, so that nothing of it outlives the heap it came from
// when the engine shuts down. Names registered afterwards resolve again.
void UnregisterAllInternalCalls();
} // namespace pravix
