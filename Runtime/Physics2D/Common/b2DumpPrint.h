#pragma once

// The joints' dump text goes straight to standard output.
void b2DumpPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
