#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine
{

/// A Catmull-Rom curve through a list of points, open or closed, measured by its length so that it
/// can be travelled at constant speed. The curve passes through every point; an open curve starts
/// at the first and ends at the last, a closed one comes back to the first.
class TweenPath
{
public:
    TweenPath() = default;

    /// Rebuilds the curve (reusing its storage). Each segment is measured in `subdivisions` pieces
    /// (at least one), each piece by a few chords, so that equal distances are equal steps along the
    /// curve to within about one percent.
    void Build(std::span<const Vec3> points, bool closed, int subdivisions);

    bool IsClosed() const { return closed; }
    float Length() const { return cumulative.empty() ? 0.0f : cumulative.back(); }
    std::size_t PointCount() const { return points.size(); }
    Vec3 FirstPoint() const { return points.front(); }
    Vec3 LastPoint() const { return closed ? points.front() : points.back(); }

    /// The point at that distance along the curve from its start. A closed curve wraps the
    /// distance round; an open one clamps it to its ends (which it returns exactly).
    Vec3 PointAtDistance(float distance) const;

private:
    std::size_t SegmentCount() const;
    Vec3 Control(std::ptrdiff_t index) const;
    /// The curve at `parameter` (segment index plus the fraction within it).
    Vec3 Evaluate(float parameter) const;

    std::vector<Vec3> points;
    static constexpr int ChordsPerPiece = 4;

    /// Length from the start to each sample; sample j lies at parameter j / samplesPerSegment.
    std::vector<float> cumulative;
    int samplesPerSegment = 1;
    bool closed = false;
};

} // namespace engine
