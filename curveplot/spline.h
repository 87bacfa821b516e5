// The curve through the data points: Akima's tangent rule with cubic pieces, optionally
// after a weighted moving average of the y values.
#pragma once

#include <cstdint>

#include "curveplot/coefficients.h"
#include "curveplot/real_array.h"

namespace curveplot {

// Fewest and most data points the computation takes (three at each end for the extension,
// the four extrapolated points must fit into a RealArray).
constexpr int MinPoints = 3;
constexpr int MaxPoints = RealArraySize - 4;

// b raised to the power e: 0 for b = 0, exp(e · ln b) for b > 0, the signed power for b < 0
// and a whole e, and 0 for b < 0 and an e with a fraction (no real value exists).
double Power(double e, double b);

// Adds two extrapolated points at each end of the n data in X, Y (slots 1..n in, 1..n+4 out,
// the data in 3..n+2) and fills S[1..n+3] with the slopes between neighbouring slots.
void ExtendEnds(int n, RealArray& X, RealArray& Y, RealArray& S);

// The weighted moving averages of the n y values (weighting curve 1 − (d / (M·h̄))^P), kept
// within w[i] of y[i] where w[i] >= 0.
RealArray SmoothValues(int n, RealArray x, RealArray y, std::int16_t M, double P, RealArray w);

// The cubic coefficients of the intervals 1..n−1 through the data (smoothed first when
// smoothMode is 1, with M, P and the tolerances w as in SmoothValues). Only slots 1..n−1 of the
// four arrays are written; n outside MinPoints..MaxPoints writes nothing.
void ComputeCoefficients(int n, RealArray x, RealArray y, std::int16_t smoothMode, std::int16_t M,
                         double P, RealArray w, Coefficients& k);

// The same with the four arrays apart, for callers not yet moved to the record.
inline void ComputeCoefficients(int n, const RealArray& x, const RealArray& y,
                                std::int16_t smoothMode, std::int16_t M, double P,
                                const RealArray& w, RealArray& a, RealArray& b, RealArray& c,
                                RealArray& d) {
  Coefficients k{a, b, c, d};
  ComputeCoefficients(n, x, y, smoothMode, M, P, w, k);
  a = k.a;
  b = k.b;
  c = k.c;
  d = k.d;
}

}  // namespace curveplot
