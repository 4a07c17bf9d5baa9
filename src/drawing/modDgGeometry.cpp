#include "drawing/modDgGeometry.h"

#include <cmath>

double RoundByUnit(double dblValue, double dblStep, int intMode) {
    if (!(dblStep > 0))
        return dblValue;
    const double magnitude = std::fabs(dblValue);
    const double sign = dblValue > 0 ? 1.0 : (dblValue < 0 ? -1.0 : 0.0);
    // The tiny addend makes a value a hair below a multiple count as that
    // multiple, which the on-grid test below then hands back unchanged.
    double grid = dblStep * std::floor(magnitude / dblStep + 0.0000001);
    const double rest = magnitude - grid;
    if (std::fabs(rest) <= 0.0001)
        return dblValue;
    if (intMode == 0) {
        if (rest >= dblStep / 2)
            grid += dblStep;
    } else if (intMode != 1) {
        grid += dblStep;
    }
    return grid * sign;
}
