#pragma once

// The sound layer's lists, handles and buffered parameters take no lock: they belong to the main
// thread. An operation called from another thread (a script filter on the mixer thread playing or
// stopping a source) is reported with its signature and refused, since going on would edit those
// lists under the main thread's feet. Answers whether the caller may go on.
bool MainThreadGuard(const char* signature);

// The operation's full signature, as the report names it.
#define SOUND_MAIN_THREAD_GUARD() MainThreadGuard(__PRETTY_FUNCTION__)
