#include "terrain/predicates.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

// Each predicate first evaluates its determinant in plain doubles and trusts the sign when it is larger
// than the worst rounding error those operations can make (the bounds of Shewchuk's "Adaptive Precision
// Floating-Point Arithmetic and Fast Robust Geometric Predicates"). Otherwise it evaluates the
// determinant again exactly, as a sum of doubles that do not overlap (an expansion), from the
// coordinates themselves.
namespace {

constexpr double kEpsilon = 0x1p-53;
constexpr double kOrientationBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
constexpr double kInCircleBound = (10.0 + 96.0 * kEpsilon) * kEpsilon;

/// A value held exactly as a sum of non-overlapping doubles, smallest first.
using Expansion = std::vector<double>;

/// a + b as the rounded sum and its exact error.
void TwoSum(double a, double b, double& sum, double& error) {
  sum = a + b;
  const double bVirtual = sum - a;
  const double aVirtual = sum - bVirtual;
  error = (a - aVirtual) + (b - bVirtual);
}

/// The exact a - b.
Expansion Difference(double a, double b) {
  double sum = 0;
  double error = 0;
  TwoSum(a, -b, sum, error);
  return {error, sum};
}

/// The exact e + f, without zero parts.
Expansion Sum(std::span<const double> e, std::span<const double> f) {
  Expansion result(e.begin(), e.end());
  for (const double part : f) {
    double carry = part;
    for (double& kept : result) {
      double sum = 0;
      double error = 0;
      TwoSum(carry, kept, sum, error);
      kept = error;
      carry = sum;
    }
    result.push_back(carry);
    std::erase(result, 0.0);
  }
  return result;
}

/// The exact e * b.
Expansion Scale(std::span<const double> e, double b) {
  Expansion result;
  for (const double part : e) {
    const double product = part * b;
    const double error = std::fma(part, b, -product);
    result = Sum(result, Expansion{error, product});
  }
  return result;
}

/// The exact e * f.
Expansion Product(std::span<const double> e, std::span<const double> f) {
  Expansion result;
  for (const double part : f) result = Sum(result, Scale(e, part));
  return result;
}

Expansion Negated(Expansion e) {
  for (double& part : e) part = -part;
  return e;
}

/// The sign of an expansion: that of its largest part.
int SignOf(const Expansion& e) {
  if (e.empty()) return 0;
  return e.back() > 0 ? 1 : (e.back() < 0 ? -1 : 0);
}

int SignOf(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

/// The exact p.x * q.y - p.y * q.x of two exact vectors.
Expansion Cross(const Expansion& px, const Expansion& py, const Expansion& qx, const Expansion& qy) {
  return Sum(Product(px, qy), Negated(Product(py, qx)));
}

int ExactOrientation(PlanePoint a, PlanePoint b, PlanePoint c) {
  return SignOf(Cross(Difference(a.x, c.x), Difference(a.y, c.y), Difference(b.x, c.x), Difference(b.y, c.y)));
}

int ExactInCircle(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d) {
  const Expansion adx = Difference(a.x, d.x), ady = Difference(a.y, d.y);
  const Expansion bdx = Difference(b.x, d.x), bdy = Difference(b.y, d.y);
  const Expansion cdx = Difference(c.x, d.x), cdy = Difference(c.y, d.y);
  const auto lift = [](const Expansion& dx, const Expansion& dy) { return Sum(Product(dx, dx), Product(dy, dy)); };
  Expansion det = Product(lift(adx, ady), Cross(bdx, bdy, cdx, cdy));
  det = Sum(det, Product(lift(bdx, bdy), Cross(cdx, cdy, adx, ady)));
  det = Sum(det, Product(lift(cdx, cdy), Cross(adx, ady, bdx, bdy)));
  return SignOf(det);
}

}  // namespace

int Orientation(PlanePoint a, PlanePoint b, PlanePoint c) {
  const double left = (a.x - c.x) * (b.y - c.y);
  const double right = (a.y - c.y) * (b.x - c.x);
  const double det = left - right;
  const double bound = kOrientationBound * (std::abs(left) + std::abs(right));
  if (det > bound || -det > bound) return SignOf(det);
  return ExactOrientation(a, b, c);
}

int InCircle(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d) {
  const double adx = a.x - d.x, ady = a.y - d.y;
  const double bdx = b.x - d.x, bdy = b.y - d.y;
  const double cdx = c.x - d.x, cdy = c.y - d.y;
  const double bc = bdx * cdy - cdx * bdy, ca = cdx * ady - adx * cdy, ab = adx * bdy - bdx * ady;
  const double aLift = adx * adx + ady * ady, bLift = bdx * bdx + bdy * bdy, cLift = cdx * cdx + cdy * cdy;
  const double det = aLift * bc + bLift * ca + cLift * ab;
  const double permanent = (std::abs(bdx * cdy) + std::abs(cdx * bdy)) * aLift +
                           (std::abs(cdx * ady) + std::abs(adx * cdy)) * bLift +
                           (std::abs(adx * bdy) + std::abs(bdx * ady)) * cLift;
  const double bound = kInCircleBound * permanent;
  if (det > bound || -det > bound) return SignOf(det);
  return ExactInCircle(a, b, c, d);
}
