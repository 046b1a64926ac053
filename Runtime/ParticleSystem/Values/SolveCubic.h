#pragma once

// The real roots of a·x³ + b·x² + c·x + d, a near-zero a falling back to the quadratic and then the
// linear equation. Answers how many of the three slots were filled.
int SolveCubic(float a, float b, float c, float d, float roots[3]);
