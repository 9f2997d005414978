#pragma once

// Random numbers from the C library's 48-bit generator (lrand48), so that one seed (srand48 at
// start, or a test's fixed seed) reproduces every draw of the game.

// Uniform over [a, b]: a + r mod (b - a + 1). Bounds given the other way round are swapped.
int random(int a, int b);

// Uniform over [a, b): a + r × 2^-31 × (b - a).
float randomF(float a, float b);
