#include "terrain/triangulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

namespace {

constexpr std::int32_t kNone = -1;

/// A side of the triangulation by its two vertices; half-edge numbers change as triangles are flipped or
/// rebuilt, vertex pairs do not.
struct VertexPair {
  std::uint32_t from;
  std::uint32_t to;
};

/// What a breakline segment meets on its way from its first vertex to its last.
struct SegmentPath {
  enum class Kind { existingSide, vertexOnSegment, crossesBreakline, crossedSides };
  Kind kind;
  std::int32_t halfEdge = kNone;        ///< the existing side, or the breakline side crossed
  std::uint32_t vertex = 0;             ///< the vertex the segment runs through
  std::vector<std::int32_t> crossed{};  ///< a half-edge of each side crossed, in order
};

/// The hole a breakline segment opens: the triangles it crosses, taken out, and the ring of their other
/// sides.
struct Cavity {
  /// Counter-clockwise: the segment's first vertex, those right of it, its last vertex, those left of it,
  /// and the first again.
  std::vector<std::uint32_t> ring;
  std::size_t endAt = 0;              ///< where the segment's last vertex is in the ring
  std::vector<std::int32_t> outside;  ///< for the side from ring[i] to ring[i + 1], its twin (kNone on the hull)
  std::vector<bool> kept;             ///< and whether it lies on a breakline
  /// For a side whose twin is in the ring too, that side (kNone otherwise): an edge that the segment
  /// does not cross, with a crossed triangle on either side.
  std::vector<std::int32_t> partner;
  std::vector<std::int32_t> placed;     ///< for such a side, its half-edge once filled in (kNone before)
  std::vector<std::int32_t> openSides;  ///< the sides whose twin is still to come, while partners are found
  std::vector<std::int32_t> freed;      ///< the first half-edge of each triangle taken out
  std::vector<std::int32_t> rightSides;
  std::vector<std::int32_t> leftSides;
};

/// A piece of a cavity's polygon still to fill: the ring from `lo` to `hi`, closed by the side from
/// ring[lo] to ring[hi] of the triangle above it.
struct PolygonPiece {
  std::size_t lo;
  std::size_t hi;
  std::int32_t above;
};

/// An angle-like number in [0, 1) that grows monotonically with the direction of (dx, dy).
double PseudoAngle(double dx, double dy) {
  const double p = dx / (std::abs(dx) + std::abs(dy));
  return (dy > 0 ? 3 - p : 1 + p) / 4;
}

double SquaredDistance(PlanePoint a, PlanePoint b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

PlanePoint Circumcentre(PlanePoint a, PlanePoint b, PlanePoint c) {
  const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
  const double bl = bx * bx + by * by, cl = cx * cx + cy * cy, d = 0.5 / (bx * cy - by * cx);
  return {a.x + (cy * bl - by * cl) * d, a.y + (bx * cl - cx * bl) * d};
}

/// The squared radius of the circle through a, b, c (infinite when they are on one line).
double SquaredCircumradius(PlanePoint a, PlanePoint b, PlanePoint c) {
  return SquaredDistance(Circumcentre(a, b, c), a);
}

/// Builds and edits one triangulation: the sweep that makes it Delaunay, the insertion of points inside
/// it, and the recovery of breakline segments as sides.
class TriangulationBuilder {
 public:
  explicit TriangulationBuilder(Triangulation& mesh) : mesh_(mesh) {}

  /// Triangulates the points; false when they all lie on one line.
  bool BuildDelaunay();

  /// Makes the segment from `a` to `b` a run of breakline sides.
  void KeepSegment(std::uint32_t a, std::uint32_t b);

 private:
  PlanePoint At(std::int32_t h) const { return mesh_.at[mesh_.origin[h]]; }
  std::uint32_t OriginOf(std::int32_t h) const { return mesh_.origin[h]; }
  std::uint32_t DestinationOf(std::int32_t h) const { return mesh_.origin[NextHalfEdge(h)]; }

  std::optional<std::array<std::uint32_t, 3>> SeedTriangle() const;
  void Sweep(const std::array<std::uint32_t, 3>& seed);
  bool AddOutsideHull(std::uint32_t p);
  std::size_t HashKey(PlanePoint p) const;

  std::int32_t AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Link(std::int32_t a, std::int32_t b);
  void SetSide(std::int32_t h, std::int32_t twin, bool onBreakline);
  void Flip(std::int32_t h);
  void Legalize(std::int32_t h);
  bool IsDelaunay(std::int32_t h) const;

  void InsertInside(std::uint32_t p);
  void SplitTriangle(std::int32_t t, std::uint32_t p);
  void SplitSide(std::int32_t h, std::uint32_t p);
  std::uint32_t CrossingVertex(std::int32_t side, std::uint32_t a, std::uint32_t b);

  std::int32_t FirstOutgoing(std::uint32_t v) const;
  bool LiesOnSegment(std::uint32_t a, std::uint32_t b, std::uint32_t v) const;
  SegmentPath TracePath(std::uint32_t a, std::uint32_t b) const;
  void WalkCrossedSides(std::uint32_t a, std::uint32_t b, std::int32_t side, SegmentPath& path) const;
  void RecoverSegment(const std::vector<std::int32_t>& crossed);
  void OpenCavity(const std::vector<std::int32_t>& crossed);
  void FindPartnerSides();
  std::int32_t FillPolygon(std::size_t lo, std::size_t hi);
  void JoinRingSide(std::size_t i, std::int32_t h);
  std::size_t DelaunayApex(std::size_t lo, std::size_t hi) const;
  void PlaceTriangle(std::int32_t t, std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void MarkBreakline(std::int32_t h);

  Triangulation& mesh_;
  std::vector<std::int32_t> outgoing_;  ///< a half-edge leaving each vertex
  std::vector<std::int32_t> pending_;   ///< the sides left to legalize
  Cavity cavity_;                       ///< the segment being recovered
  std::vector<PolygonPiece> pieces_;    ///< the pieces of its polygons left to fill
  // The hull while the sweep runs: a counter-clockwise ring of vertices, the half-edge of the side that
  // leaves each, and a table of hull vertices by direction from the centre.
  std::vector<std::uint32_t> hullNext_;
  std::vector<std::uint32_t> hullPrevious_;
  std::vector<std::int32_t> hullSide_;
  std::vector<std::int32_t> hullByAngle_;
  PlanePoint centre_;
};

std::optional<std::array<std::uint32_t, 3>> TriangulationBuilder::SeedTriangle() const {
  const auto& at = mesh_.at;
  const std::size_t n = at.size();
  double minX = at[0].x, maxX = at[0].x, minY = at[0].y, maxY = at[0].y;
  for (const PlanePoint& p : at) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const PlanePoint middle{(minX + maxX) / 2, (minY + maxY) / 2};
  const auto nearest = [&](PlanePoint to, std::uint32_t skip) {
    std::uint32_t best = skip == 0 ? 1 : 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      if (i != skip && SquaredDistance(at[i], to) < SquaredDistance(at[best], to)) best = i;
    }
    return best;
  };
  const std::uint32_t a = nearest(middle, static_cast<std::uint32_t>(n));
  const std::uint32_t b = nearest(at[a], a);
  std::optional<std::uint32_t> c;
  double smallest = std::numeric_limits<double>::infinity();
  for (std::uint32_t i = 0; i < n; ++i) {
    if (i == a || i == b || Orientation(at[a], at[b], at[i]) == 0) continue;
    const double r = SquaredCircumradius(at[a], at[b], at[i]);
    if (!c || r < smallest) c = i, smallest = r;
  }
  if (!c) return std::nullopt;
  if (Orientation(at[a], at[b], at[*c]) < 0) return std::array{a, *c, b};
  return std::array{a, b, *c};
}

bool TriangulationBuilder::BuildDelaunay() {
  const std::size_t n = mesh_.at.size();
  if (n < 3) return false;
  const auto seed = SeedTriangle();
  if (!seed) return false;
  mesh_.origin.reserve(6 * n);
  mesh_.twin.reserve(6 * n);
  mesh_.onBreakline.reserve(6 * n);
  outgoing_.assign(n, kNone);
  Sweep(*seed);
  return true;
}

void TriangulationBuilder::Sweep(const std::array<std::uint32_t, 3>& seed) {
  const auto& at = mesh_.at;
  const std::size_t n = at.size();
  centre_ = Circumcentre(at[seed[0]], at[seed[1]], at[seed[2]]);
  std::vector<double> distance(n);
  for (std::size_t i = 0; i < n; ++i) distance[i] = SquaredDistance(at[i], centre_);
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t i, std::uint32_t j) { return distance[i] < distance[j]; });

  hullNext_.assign(n, 0);
  hullPrevious_.assign(n, 0);
  hullSide_.assign(n, kNone);
  hullByAngle_.assign(static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(n)))), kNone);
  const std::int32_t first = AddTriangle(seed[0], seed[1], seed[2]);
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t v = seed[i];
    hullNext_[v] = seed[(i + 1) % 3];
    hullPrevious_[v] = seed[(i + 2) % 3];
    hullSide_[v] = first + i;
    hullByAngle_[HashKey(at[v])] = static_cast<std::int32_t>(v);
  }
  // A point inside the hull so far (possible only near the seed's circle) waits for the hull to close.
  std::vector<std::uint32_t> inside;
  for (const std::uint32_t p : order) {
    if (p == seed[0] || p == seed[1] || p == seed[2]) continue;
    if (!AddOutsideHull(p)) inside.push_back(p);
  }
  hullNext_ = {}, hullPrevious_ = {}, hullSide_ = {}, hullByAngle_ = {};
  for (const std::uint32_t p : inside) InsertInside(p);
}

std::size_t TriangulationBuilder::HashKey(PlanePoint p) const {
  const double size = static_cast<double>(hullByAngle_.size());
  const auto key = static_cast<std::size_t>(std::floor(PseudoAngle(p.x - centre_.x, p.y - centre_.y) * size));
  return key % hullByAngle_.size();
}

bool TriangulationBuilder::AddOutsideHull(std::uint32_t p) {
  const auto& at = mesh_.at;
  std::int32_t near = kNone;
  const std::size_t key = HashKey(at[p]);
  for (std::size_t j = 0; j < hullByAngle_.size() && near == kNone; ++j) {
    near = hullByAngle_[(key + j) % hullByAngle_.size()];
    // A vertex that has left the hull is its own next.
    if (near != kNone && hullNext_[near] == static_cast<std::uint32_t>(near)) near = kNone;
  }
  const std::uint32_t start = hullPrevious_[near];
  std::uint32_t v = start;
  const auto sees = [&](std::uint32_t from, std::uint32_t to) { return Orientation(at[from], at[to], at[p]) < 0; };
  while (!sees(v, hullNext_[v])) {
    v = hullNext_[v];
    if (v == start) return false;
  }
  std::uint32_t w = hullNext_[v];
  std::int32_t t = AddTriangle(w, v, p);
  Link(t, hullSide_[v]);
  hullSide_[v] = t + 1;
  hullSide_[p] = t + 2;
  Legalize(t);
  while (sees(w, hullNext_[w])) {
    const std::uint32_t next = hullNext_[w];
    t = AddTriangle(next, w, p);
    Link(t, hullSide_[w]);
    Link(t + 1, hullSide_[p]);
    hullSide_[p] = t + 2;
    hullNext_[w] = w;
    Legalize(t);
    w = next;
  }
  while (sees(hullPrevious_[v], v)) {
    const std::uint32_t previous = hullPrevious_[v];
    t = AddTriangle(v, previous, p);
    Link(t, hullSide_[previous]);
    Link(t + 2, hullSide_[v]);
    hullSide_[previous] = t + 1;
    hullNext_[v] = v;
    Legalize(t);
    v = previous;
  }
  hullNext_[v] = p, hullPrevious_[p] = v;
  hullNext_[p] = w, hullPrevious_[w] = p;
  hullByAngle_[HashKey(at[p])] = static_cast<std::int32_t>(p);
  hullByAngle_[HashKey(at[v])] = static_cast<std::int32_t>(v);
  return true;
}

std::int32_t TriangulationBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const auto t = static_cast<std::int32_t>(mesh_.origin.size());
  for (const std::uint32_t v : {a, b, c}) {
    mesh_.origin.push_back(v);
    mesh_.twin.push_back(kNone);
    mesh_.onBreakline.push_back(false);
  }
  outgoing_[a] = t, outgoing_[b] = t + 1, outgoing_[c] = t + 2;
  return t;
}

void TriangulationBuilder::Link(std::int32_t a, std::int32_t b) {
  mesh_.twin[a] = b;
  if (b != kNone) mesh_.twin[b] = a;
}

void TriangulationBuilder::SetSide(std::int32_t h, std::int32_t twin, bool onBreakline) {
  Link(h, twin);
  mesh_.onBreakline[h] = onBreakline;
  if (twin != kNone) {
    mesh_.onBreakline[twin] = onBreakline;
  } else if (!hullSide_.empty()) {
    hullSide_[OriginOf(h)] = h;
  }
}

// The triangles (a, b, c) and (b, a, d) on either side of h = a->b become (d, c, a) and (c, d, b): h then
// runs d->c and its twin c->d; the four outer sides move to the slots that now hold them.
void TriangulationBuilder::Flip(std::int32_t h) {
  const std::int32_t f = mesh_.twin[h];
  const std::int32_t n0 = NextHalfEdge(h), p0 = PreviousHalfEdge(h);
  const std::int32_t n1 = NextHalfEdge(f), p1 = PreviousHalfEdge(f);
  const std::uint32_t a = OriginOf(h), b = OriginOf(f), c = OriginOf(p0), d = OriginOf(p1);
  const std::int32_t ca = mesh_.twin[p0], bc = mesh_.twin[n0], ad = mesh_.twin[n1], db = mesh_.twin[p1];
  const bool caKept = mesh_.onBreakline[p0], bcKept = mesh_.onBreakline[n0];
  const bool adKept = mesh_.onBreakline[n1], dbKept = mesh_.onBreakline[p1];
  mesh_.origin[h] = d, mesh_.origin[n0] = c, mesh_.origin[p0] = a;
  mesh_.origin[f] = c, mesh_.origin[n1] = d, mesh_.origin[p1] = b;
  SetSide(n0, ca, caKept);
  SetSide(p0, ad, adKept);
  SetSide(n1, db, dbKept);
  SetSide(p1, bc, bcKept);
  outgoing_[a] = p0, outgoing_[b] = p1, outgoing_[c] = n0, outgoing_[d] = n1;
}

bool TriangulationBuilder::IsDelaunay(std::int32_t h) const {
  const std::int32_t f = mesh_.twin[h];
  if (f == kNone || mesh_.onBreakline[h]) return true;
  return InCircle(At(h), At(NextHalfEdge(h)), At(PreviousHalfEdge(h)), At(PreviousHalfEdge(f))) <= 0;
}

// h is a side opposite a new point; each flip leaves two more sides opposite it to look at.
void TriangulationBuilder::Legalize(std::int32_t h) {
  pending_.push_back(h);
  while (!pending_.empty()) {
    const std::int32_t side = pending_.back();
    pending_.pop_back();
    if (IsDelaunay(side)) continue;
    const std::int32_t f = mesh_.twin[side];
    Flip(side);
    pending_.push_back(PreviousHalfEdge(side));
    pending_.push_back(NextHalfEdge(f));
  }
}

// A visibility walk, which ends in a Delaunay triangulation.
void TriangulationBuilder::InsertInside(std::uint32_t p) {
  const PlanePoint at = mesh_.at[p];
  std::int32_t t = 0;
  for (;;) {
    std::int32_t across = kNone;
    std::int32_t onSide = kNone;
    for (std::int32_t h = t; h < t + 3 && across == kNone; ++h) {
      const int side = Orientation(At(h), At(NextHalfEdge(h)), at);
      if (side < 0) across = h;
      if (side == 0) onSide = h;
    }
    if (across == kNone) {
      if (onSide == kNone) return SplitTriangle(t, p);
      return SplitSide(onSide, p);
    }
    t = mesh_.twin[across] - mesh_.twin[across] % 3;
  }
}

void TriangulationBuilder::SplitTriangle(std::int32_t t, std::uint32_t p) {
  const std::uint32_t a = OriginOf(t), b = OriginOf(t + 1), c = OriginOf(t + 2);
  const std::int32_t bc = mesh_.twin[t + 1], ca = mesh_.twin[t + 2];
  const bool bcKept = mesh_.onBreakline[t + 1], caKept = mesh_.onBreakline[t + 2];
  mesh_.origin[t + 2] = p;
  const std::int32_t t1 = AddTriangle(b, c, p);
  const std::int32_t t2 = AddTriangle(c, a, p);
  SetSide(t1, bc, bcKept);
  SetSide(t2, ca, caKept);
  SetSide(t + 1, t1 + 2, false);
  SetSide(t1 + 1, t2 + 2, false);
  SetSide(t2 + 1, t + 2, false);
  outgoing_[a] = t, outgoing_[b] = t1, outgoing_[c] = t2, outgoing_[p] = t + 2;
  Legalize(t);
  Legalize(t1);
  Legalize(t2);
}

// h = a->b in (a, b, c), and its twin in (b, a, d) if any, become (a, p, c), (p, b, c), (b, p, d), (p, a, d).
void TriangulationBuilder::SplitSide(std::int32_t h, std::uint32_t p) {
  const std::int32_t f = mesh_.twin[h];
  const bool kept = mesh_.onBreakline[h];
  const std::uint32_t a = OriginOf(h), b = DestinationOf(h), c = OriginOf(PreviousHalfEdge(h));
  const std::int32_t n0 = NextHalfEdge(h);
  const std::int32_t bc = mesh_.twin[n0];
  const bool bcKept = mesh_.onBreakline[n0];
  mesh_.origin[n0] = p;
  const std::int32_t t1 = AddTriangle(p, b, c);
  SetSide(t1 + 1, bc, bcKept);
  SetSide(t1 + 2, n0, false);
  outgoing_[p] = n0, outgoing_[b] = t1 + 1, outgoing_[c] = PreviousHalfEdge(h), outgoing_[a] = h;
  if (f == kNone) {
    SetSide(h, kNone, kept);
    SetSide(t1, kNone, kept);
  } else {
    const std::uint32_t d = OriginOf(PreviousHalfEdge(f));
    const std::int32_t n1 = NextHalfEdge(f);
    const std::int32_t ad = mesh_.twin[n1];
    const bool adKept = mesh_.onBreakline[n1];
    mesh_.origin[n1] = p;
    const std::int32_t t3 = AddTriangle(p, a, d);
    SetSide(t3 + 1, ad, adKept);
    SetSide(t3 + 2, n1, false);
    SetSide(h, t3, kept);
    SetSide(t1, f, kept);
    outgoing_[d] = PreviousHalfEdge(f);
    outgoing_[a] = h;
    outgoing_[b] = f;
    Legalize(PreviousHalfEdge(f));
    Legalize(t3 + 1);
  }
  Legalize(PreviousHalfEdge(h));
  Legalize(t1 + 1);
}

// The vertex where the segment from a to b crosses the breakline side: the side's end when the crossing
// is within a point's size of it (or, for lines that nearly overlap, beyond it), otherwise a new vertex
// on the side at the elevation interpolated along it.
std::uint32_t TriangulationBuilder::CrossingVertex(std::int32_t side, std::uint32_t a, std::uint32_t b) {
  const PlanePoint x = At(side), y = At(NextHalfEdge(side)), u = mesh_.at[a], w = mesh_.at[b];
  const double dx = w.x - u.x, dy = w.y - u.y;
  const double s = ((u.x - x.x) * dy - (u.y - x.y) * dx) / ((y.x - x.x) * dy - (y.y - x.y) * dx);
  const double length = std::hypot(y.x - x.x, y.y - x.y);
  if (!(s * length > kSamePointDistance)) return OriginOf(side);
  if (!((1 - s) * length > kSamePointDistance)) return DestinationOf(side);
  const double zx = mesh_.z[OriginOf(side)], zy = mesh_.z[DestinationOf(side)];
  const auto p = static_cast<std::uint32_t>(mesh_.at.size());
  mesh_.at.push_back({x.x + s * (y.x - x.x), x.y + s * (y.y - x.y)});
  mesh_.z.push_back(zx + s * (zy - zx));
  outgoing_.push_back(kNone);
  SplitSide(side, p);
  return p;
}

// Turns clockwise from any half-edge leaving v to the first one (on the hull, the one with no twin before it).
std::int32_t TriangulationBuilder::FirstOutgoing(std::uint32_t v) const {
  const std::int32_t start = outgoing_[v];
  std::int32_t h = start;
  for (;;) {
    const std::int32_t in = mesh_.twin[h];
    if (in == kNone) return h;
    const std::int32_t before = NextHalfEdge(in);
    if (before == start) return start;
    h = before;
  }
}

// A vertex within a point's size of the segment is taken onto it, so that no sliver of a triangle forms
// between the line and a vertex that lies on it but for rounding.
bool TriangulationBuilder::LiesOnSegment(std::uint32_t a, std::uint32_t b, std::uint32_t v) const {
  const PlanePoint u = mesh_.at[a], w = mesh_.at[b], p = mesh_.at[v];
  const double dx = w.x - u.x, dy = w.y - u.y, length = std::hypot(dx, dy);
  const double along = ((p.x - u.x) * dx + (p.y - u.y) * dy) / length;
  const double off = std::abs((p.y - u.y) * dx - (p.x - u.x) * dy) / length;
  return off <= kSamePointDistance && along > 0 && along < length;
}

SegmentPath TriangulationBuilder::TracePath(std::uint32_t a, std::uint32_t b) const {
  const PlanePoint u = mesh_.at[a], w = mesh_.at[b];
  const std::int32_t first = FirstOutgoing(a);
  std::int32_t h = first;
  do {
    const std::int32_t in = PreviousHalfEdge(h);
    const std::uint32_t x = DestinationOf(h), y = OriginOf(in);
    if (x == b) return {.kind = SegmentPath::Kind::existingSide, .halfEdge = h};
    if (y == b) return {.kind = SegmentPath::Kind::existingSide, .halfEdge = in};
    if (LiesOnSegment(a, b, x)) return {.kind = SegmentPath::Kind::vertexOnSegment, .vertex = x};
    if (LiesOnSegment(a, b, y)) return {.kind = SegmentPath::Kind::vertexOnSegment, .vertex = y};
    if (Orientation(u, w, mesh_.at[x]) < 0 && Orientation(u, w, mesh_.at[y]) > 0) {
      SegmentPath path{.kind = SegmentPath::Kind::crossedSides};
      WalkCrossedSides(a, b, NextHalfEdge(h), path);
      return path;
    }
    h = mesh_.twin[in];
  } while (h != kNone && h != first);
  return {.kind = SegmentPath::Kind::crossedSides};  // unreachable for two vertices of one triangulation
}

// `side` runs from a vertex right of a->b to one left of it; the walk goes on through the triangle beyond.
void TriangulationBuilder::WalkCrossedSides(std::uint32_t a, std::uint32_t b, std::int32_t side,
                                            SegmentPath& path) const {
  const PlanePoint u = mesh_.at[a], w = mesh_.at[b];
  for (;;) {
    if (mesh_.onBreakline[side]) {
      path = {.kind = SegmentPath::Kind::crossesBreakline, .halfEdge = side};
      return;
    }
    path.crossed.push_back(side);
    const std::int32_t beyond = mesh_.twin[side];
    const std::uint32_t v = OriginOf(PreviousHalfEdge(beyond));
    if (v == b) return;
    if (LiesOnSegment(a, b, v)) {
      path = {.kind = SegmentPath::Kind::vertexOnSegment, .vertex = v};
      return;
    }
    side = Orientation(u, w, mesh_.at[v]) < 0 ? PreviousHalfEdge(beyond) : NextHalfEdge(beyond);
  }
}

void TriangulationBuilder::MarkBreakline(std::int32_t h) {
  mesh_.onBreakline[h] = true;
  if (mesh_.twin[h] != kNone) mesh_.onBreakline[mesh_.twin[h]] = true;
}

void TriangulationBuilder::KeepSegment(std::uint32_t a, std::uint32_t b) {
  std::vector<VertexPair> left{{a, b}};
  while (!left.empty()) {
    const auto [from, to] = left.back();
    left.pop_back();
    if (from == to) continue;
    SegmentPath path = TracePath(from, to);
    switch (path.kind) {
      case SegmentPath::Kind::existingSide:
        MarkBreakline(path.halfEdge);
        break;
      case SegmentPath::Kind::vertexOnSegment:
        left.push_back({path.vertex, to});
        left.push_back({from, path.vertex});
        break;
      case SegmentPath::Kind::crossesBreakline: {
        const std::uint32_t crossing = CrossingVertex(path.halfEdge, from, to);
        left.push_back({crossing, to});
        left.push_back({from, crossing});
        break;
      }
      case SegmentPath::Kind::crossedSides:
        RecoverSegment(path.crossed);
        break;
    }
  }
}

// The triangles the segment crosses are taken out, and the polygon left on either side of it is filled
// with the constrained Delaunay triangles of its vertices: as many as were taken out, in their places.
void TriangulationBuilder::RecoverSegment(const std::vector<std::int32_t>& crossed) {
  OpenCavity(crossed);
  const std::int32_t rightBase = FillPolygon(0, cavity_.endAt);
  const std::int32_t leftBase = FillPolygon(cavity_.endAt, cavity_.ring.size() - 1);
  SetSide(leftBase, rightBase, true);
}

// Each crossed side runs from a vertex right of the segment to one left of it. The sides of the crossed
// triangles that the segment does not cross are gathered from its start to its end on either side; the
// left ones are then turned round, so that the ring runs counter-clockwise.
void TriangulationBuilder::OpenCavity(const std::vector<std::int32_t>& crossed) {
  std::vector<std::int32_t>& right = cavity_.rightSides;
  std::vector<std::int32_t>& left = cavity_.leftSides;
  right.assign(1, PreviousHalfEdge(crossed.front()));
  left.assign(1, NextHalfEdge(crossed.front()));
  cavity_.freed.assign(1, crossed.front() - crossed.front() % 3);
  for (std::size_t i = 0; i < crossed.size(); ++i) {
    const std::int32_t beyond = mesh_.twin[crossed[i]];
    cavity_.freed.push_back(beyond - beyond % 3);
    const bool last = i + 1 == crossed.size();
    if (last || crossed[i + 1] == PreviousHalfEdge(beyond)) right.push_back(NextHalfEdge(beyond));
    if (last || crossed[i + 1] == NextHalfEdge(beyond)) left.push_back(PreviousHalfEdge(beyond));
  }
  cavity_.ring.clear();
  cavity_.outside.clear();
  cavity_.kept.clear();
  const auto addSide = [&](std::int32_t h) {
    cavity_.ring.push_back(OriginOf(h));
    cavity_.outside.push_back(mesh_.twin[h]);
    cavity_.kept.push_back(mesh_.onBreakline[h]);
  };
  std::for_each(right.begin(), right.end(), addSide);
  cavity_.endAt = cavity_.ring.size();
  std::for_each(left.rbegin(), left.rend(), addSide);
  cavity_.ring.push_back(cavity_.ring.front());
  FindPartnerSides();
}

// Where the segment passes vertices so close that it crosses every triangle round them, the edges
// between those vertices that it does not cross lie inside the cavity, with both their sides in the ring:
// the ring runs into them and back, as p, q, p, so that each side's twin is the side kept last before it
// that it reverses.
void TriangulationBuilder::FindPartnerSides() {
  const std::vector<std::uint32_t>& ring = cavity_.ring;
  cavity_.partner.assign(ring.size() - 1, kNone);
  cavity_.placed.assign(ring.size() - 1, kNone);
  std::vector<std::int32_t>& open = cavity_.openSides;
  open.clear();
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    if (!open.empty() && ring[open.back()] == ring[i + 1] && ring[open.back() + 1] == ring[i]) {
      cavity_.partner[i] = open.back();
      cavity_.partner[open.back()] = static_cast<std::int32_t>(i);
      open.pop_back();
    } else {
      open.push_back(static_cast<std::int32_t>(i));
    }
  }
}

// The polygon of the ring from `lo` to `hi`, closed by its base from ring[hi] to ring[lo]. Each piece
// takes the triangle on its base with the apex that `DelaunayApex` gives, and leaves the pieces beyond
// that triangle's other two sides; a piece that is a single side of the ring is joined to the triangle
// outside. Returns the base's half-edge, not yet joined to anything.
std::int32_t TriangulationBuilder::FillPolygon(std::size_t lo, std::size_t hi) {
  const std::int32_t base = cavity_.freed.back();
  pieces_.assign(1, {lo, hi, kNone});
  while (!pieces_.empty()) {
    const PolygonPiece piece = pieces_.back();
    pieces_.pop_back();
    if (piece.hi == piece.lo + 1) {
      JoinRingSide(piece.lo, piece.above);
      continue;
    }
    const std::size_t apex = DelaunayApex(piece.lo, piece.hi);
    const std::int32_t t = cavity_.freed.back();
    cavity_.freed.pop_back();
    PlaceTriangle(t, cavity_.ring[piece.hi], cavity_.ring[piece.lo], cavity_.ring[apex]);
    Link(t, piece.above);
    pieces_.push_back({piece.lo, apex, t + 1});
    pieces_.push_back({apex, piece.hi, t + 2});
  }
  return base;
}

// Joins the half-edge h, filled in along side i of the ring, to what lies beyond that side: the triangle
// outside the cavity, or for a side whose twin is in the ring too, that side's half-edge once both are in.
void TriangulationBuilder::JoinRingSide(std::size_t i, std::int32_t h) {
  const std::int32_t partner = cavity_.partner[i];
  if (partner == kNone) return SetSide(h, cavity_.outside[i], cavity_.kept[i]);
  cavity_.placed[i] = h;
  if (cavity_.placed[partner] != kNone) SetSide(h, cavity_.placed[partner], cavity_.kept[i]);
}

// Of the vertices strictly between `lo` and `hi` in the ring, all on the inner side of the base from
// ring[hi] to ring[lo], the one whose circle through the base's ends holds none of the others. The
// circles through two points nest on one side of them, so the smallest found so far is the one to keep.
std::size_t TriangulationBuilder::DelaunayApex(std::size_t lo, std::size_t hi) const {
  const PlanePoint u = mesh_.at[cavity_.ring[hi]], v = mesh_.at[cavity_.ring[lo]];
  std::size_t apex = lo + 1;
  for (std::size_t i = lo + 2; i < hi; ++i) {
    if (InCircle(u, v, mesh_.at[cavity_.ring[apex]], mesh_.at[cavity_.ring[i]]) > 0) apex = i;
  }
  return apex;
}

// Puts the triangle (a, b, c) in the slot of a triangle taken out, its sides not yet joined.
void TriangulationBuilder::PlaceTriangle(std::int32_t t, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const std::array corners{a, b, c};
  for (std::int32_t i = 0; i < 3; ++i) {
    mesh_.origin[t + i] = corners[i];
    mesh_.twin[t + i] = kNone;
    mesh_.onBreakline[t + i] = false;
    outgoing_[corners[i]] = t + i;
  }
}

}  // namespace

Triangulation TriangulateWithBreaklines(std::vector<PlanePoint> at, std::vector<double> z,
                                        std::span<const std::vector<std::uint32_t>> breaklines) {
  Triangulation mesh{std::move(at), std::move(z), {}, {}, {}};
  TriangulationBuilder builder(mesh);
  if (!builder.BuildDelaunay()) return {};
  for (const auto& line : breaklines) {
    for (std::size_t i = 1; i < line.size(); ++i) builder.KeepSegment(line[i - 1], line[i]);
  }
  return mesh;
}
