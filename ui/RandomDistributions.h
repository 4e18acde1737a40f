#pragma once
// Random draws on the framework's generator: uniform, normal, and the heights and weights of
// suspects. Main thread only (the normal deviate is cached process-wide).

namespace Sexy {

// In [0, 1].
double RandomUniform();
// A standard normal deviate (polar method; the second deviate of each draw is kept for the next
// call).
double RandomGaussian();
double RandomNormal(double mean, double deviation);
// Inches.
double RandomHeight(bool female);
// Pounds, from a body-mass index held to 18..40.
double RandomWeight(bool female, double heightInches);
// Forgets a waiting deviate (tests that reseed the generator).
void ResetRandomGaussian();

} // namespace Sexy
