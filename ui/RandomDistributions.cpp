/*
 * Turns the framework's integer generator into uniform draws, those into normal deviates, and
 * those into heights and weights, sharing one cached deviate between calls.
 */
#include "ui/RandomDistributions.h"

#include <algorithm>
#include <cmath>

#include "framework/util/Random.h"

namespace Sexy {

namespace {
bool gDeviateWaiting = false;
double gWaitingDeviate = 0.0;
} // namespace

double RandomUniform() {
    return static_cast<double>(NextRandom()) / 2147483647.0;
}

double RandomGaussian() {
    if (gDeviateWaiting) {
        gDeviateWaiting = false;
        return gWaitingDeviate;
    }
    double p, q, s;
    // Points outside the unit circle are redrawn, and so is s = 0, where the logarithm and
    // division below would fail.
    do {
        p = 2.0 * RandomUniform() - 1.0;
        q = 2.0 * RandomUniform() - 1.0;
        s = p * p + q * q;
    } while (!(s > 0.0 && s < 1.0));
    const double m = std::sqrt(-2.0 * std::log(s) / s);
    gWaitingDeviate = p * m;
    gDeviateWaiting = true;
    return q * m;
}

void ResetRandomGaussian() {
    gDeviateWaiting = false;
    gWaitingDeviate = 0.0;
}

double RandomNormal(double mean, double deviation) {
    return RandomGaussian() * deviation + mean;
}

double RandomHeight(bool female) {
    return female ? RandomNormal(63.7, 2.5) : RandomNormal(70.0, 3.0);
}

double RandomWeight(bool female, double heightInches) {
    double index = female ? RandomNormal(24.5, 4.5) : RandomNormal(24.0, 4.0);
    index = std::clamp(index, 18.0, 40.0);
    // An index of 24 at 70 inches gives 24 * 4900 / 703, about 167 pounds.
    return index * heightInches * heightInches / 703.0;
}

} // namespace Sexy
