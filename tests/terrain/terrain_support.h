#pragma once

#include <cstdint>
#include <vector>

#include "terrain/predicates.h"
#include "terrain/surface.h"

/// A random survey of 50 to 300 points over a 100 m square on a hilly surface, with three to five
/// breaklines that cross each other, some through the points and some between them. Seeds of one kind in
/// four put every coordinate on a 5 m grid, where points on one line and on one circle abound.
SurfaceInput RandomSurvey(std::uint32_t seed);

PlanePoint Plane(const PointCoordinates& p);

/// Whether the open segments ab and cd cross at one point inside both.
bool SegmentsCross(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d);

/// The distance from p to the segment ab.
double DistanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b);

/// The area of the convex hull of the points.
double ConvexHullArea(std::vector<PlanePoint> points);

double TriangleArea(const Surface& surface, const SurfaceTriangle& t);

/// Each triangle runs counter-clockwise and is not flat, and each neighbour has it beyond the same side.
void ExpectCounterClockwiseWithAgreeingNeighbours(const Surface& surface);

/// The triangles' areas add up to that of the convex hull of the vertices.
void ExpectTrianglesCoverTheHull(const Surface& surface);

/// Every side off the breaklines has a circle through its triangle that holds no vertex beyond it.
void ExpectEmptyCirclesOffTheBreaklines(const Surface& surface);

/// No side crosses a breakline, but one from a vertex within a millimetre of it.
void ExpectNoSideCrossesTheBreaklines(const Surface& surface, const SurfaceInput& input);

/// Each breakline segment is covered by breakline sides, seen from one or both of their triangles.
void ExpectBreaklinesAreRunsOfSides(const Surface& surface, const SurfaceInput& input);
