#pragma once

// The object layer's start-up once every class is registered, as one step, for the processes that run
// no player start-up (the content tool, tests, benchmarks): numbering, messages, manager types, the
// static and post initialisers and the message support matrix. The player takes the same steps spread
// over its own start-up.
void StartRegisteredClasses();
