#pragma once

// The Metal device the backend's tests run on, set up the way the shell's Metal surfaces do it but
// without the shell: the backend registered over the system's default device and Metal selected. No
// platform table: the tests set their targets themselves and present nothing.
namespace metaltest
{
// Once per process; main thread.
void EnsureMetalDevice();
} // namespace metaltest
