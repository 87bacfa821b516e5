#include "curveplot/spline.h"

#include <algorithm>
#include <cmath>

namespace curveplot {

double Power(double e, double b) {
  if (b == 0.0) {
    return 0.0;
  }
  if (b > 0.0) {
    return std::exp(e * std::log(b));
  }
  if (b < 0.0) {
    // A negative base has a real power only for a whole exponent; for any other exponent
    // (an infinite one included) the answer chosen is 0, the same as for a zero base, so
    // that no caller meets a NaN.
    if (!std::isfinite(e) || e != std::trunc(e)) {
      return 0.0;
    }
    double r = std::exp(e * std::log(-b));
    bool odd = std::fmod(e, 2.0) != 0.0;
    return odd ? -r : r;
  }
  return b;  // NaN stays NaN
}

void ExtendEnds(int n, RealArray& X, RealArray& Y, RealArray& S) {
  for (int i = 1; i <= n; ++i) {
    X[n + 3 - i] = X[n + 1 - i];
    Y[n + 3 - i] = Y[n + 1 - i];
  }
  X[2] = X[3] + X[4] - X[5];
  X[1] = X[2] + X[3] - X[4];
  X[n + 3] = X[n + 2] + X[n + 1] - X[n];
  X[n + 4] = X[n + 3] + X[n + 2] - X[n + 1];
  for (int j = 3; j <= n + 1; ++j) {
    S[j] = (Y[j + 1] - Y[j]) / (X[j + 1] - X[j]);
  }
  // The end slopes continue with a constant second difference.
  Y[2] = (X[3] - X[2]) * (S[4] - 2 * S[3]) + Y[3];
  S[2] = (Y[3] - Y[2]) / (X[3] - X[2]);
  Y[1] = (X[2] - X[1]) * (S[3] - 2 * S[2]) + Y[2];
  S[1] = (Y[2] - Y[1]) / (X[2] - X[1]);
  Y[n + 3] = (2 * S[n + 1] - S[n]) * (X[n + 3] - X[n + 2]) + Y[n + 2];
  S[n + 2] = (Y[n + 3] - Y[n + 2]) / (X[n + 3] - X[n + 2]);
  Y[n + 4] = (2 * S[n + 2] - S[n + 1]) * (X[n + 4] - X[n + 3]) + Y[n + 3];
  S[n + 3] = (Y[n + 4] - Y[n + 3]) / (X[n + 4] - X[n + 3]);
}

namespace {

// Half-width of the window around slot i of N: M, shrunk symmetrically so that the window
// stays inside 1..N. A negative M counts as 0 (each point alone in its window, so it keeps
// its value) rather than leaving the window empty and the average 0 / 0.
int WindowHalfWidth(int i, int N, std::int16_t M) {
  int m = std::min<int>(M, std::min(i - 1, N - i));
  return std::max(m, 0);
}

// Weight of a neighbour at distance u (in units of M mean spacings). A power that overflows
// or is not a number gives weight 0, as the weighting curve does beyond its end.
double Weight(double P, double u) {
  double g = 1 - Power(P, u);
  return g > 0 ? g : 0.0;
}

// Keeps a smoothed value within tolerance of its data value; a negative tolerance leaves it.
double Band(double value, double data, double tolerance) {
  if (tolerance >= 0) {
    if (data - tolerance > value) {
      value = data - tolerance;
    }
    if (data + tolerance < value) {
      value = data + tolerance;
    }
  }
  return value;
}

}  // namespace

RealArray SmoothValues(int n, RealArray x, RealArray y, std::int16_t M, double P, RealArray w) {
  RealArray s;
  ExtendEnds(n, x, y, s);
  for (int i = 1; i <= n; ++i) {
    w[n + 3 - i] = w[n + 1 - i];
  }
  w[1] = -1;
  w[2] = -1;
  w[n + 3] = -1;
  w[n + 4] = -1;
  const int N = n + 4;
  const double meanSpacing = (x[N] - x[1]) / (N - 1);
  RealArray ys;
  for (int i = 1; i <= N; ++i) {
    const int m = WindowHalfWidth(i, N, M);
    double weightedSum = 0;
    double weightSum = 0;
    for (int j = i - m; j <= i + m; ++j) {
      double g = 1;
      if (j != i) {
        double u = (1.0 / M) * (std::fabs(x[i] - x[j]) / meanSpacing);
        g = Weight(P, u);
      }
      weightedSum = weightedSum + g * y[j];
      weightSum = weightSum + g;
    }
    ys[i] = Band(weightedSum / weightSum, y[i], w[i]);
  }
  RealArray result;
  for (int i = 1; i <= n; ++i) {
    result[i] = ys[i + 2];
  }
  return result;
}

namespace {

// Akima's tangent at slot i from the four slopes around it.
double Tangent(const RealArray& s, int i) {
  if (s[i - 2] == s[i - 1] && s[i + 1] == s[i]) {
    return (s[i + 1] + s[i]) * 0.5;
  }
  double alpha = std::fabs(s[i + 1] - s[i]);
  double beta = std::fabs(s[i - 1] - s[i - 2]);
  return (alpha * s[i - 1] + beta * s[i]) / (alpha + beta);
}

}  // namespace

void ComputeCoefficients(int n, RealArray x, RealArray y, std::int16_t smoothMode, std::int16_t M,
                         double P, RealArray w, Coefficients& k) {
  if (n < MinPoints || n > MaxPoints) {
    return;
  }
  if (smoothMode == 1) {
    y = SmoothValues(n, x, y, M, P, w);
  }
  RealArray s;
  ExtendEnds(n, x, y, s);
  RealArray t;
  for (int i = 3; i <= n + 2; ++i) {
    t[i] = Tangent(s, i);
  }
  for (int i = 1; i <= n; ++i) {
    x[i] = x[i + 2];
    y[i] = y[i + 2];
    t[i] = t[i + 2];
  }
  for (int i = 1; i <= n - 1; ++i) {
    double h = x[i + 1] - x[i];
    double m = s[i + 2];
    k.a[i] = y[i];
    k.b[i] = t[i];
    k.c[i] = (3 * m - 2 * t[i] - t[i + 1]) / h;
    k.d[i] = (t[i + 1] + t[i] - 2 * m) / (h * h);
  }
}

}  // namespace curveplot
