/*
 * Measures a Catmull-Rom curve in short chords and finds points on it by distance. Build walks the
 * curve through Evaluate and stores the running length at each sample; PointAtDistance searches
 * that table, turns the distance into a curve parameter and calls Evaluate again. Both count
 * samples by samplesPerSegment, so the table and that number must come from the same Build.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void TweenPath::Build(std::span<const Vec3> newPoints, bool isClosed, int pieces)
{
    points.assign(newPoints.begin(), newPoints.end());
    closed = isClosed && points.size() > 1;
    // Ten pieces give 40 chords per segment; zero or a negative count is taken as one piece,
    // giving 4.
    samplesPerSegment = std::max(1, pieces) * ChordsPerPiece;
    cumulative.clear();
    if (points.empty())
    {
        return;
    }
    const std::size_t samples = SegmentCount() * std::size_t(samplesPerSegment);
    cumulative.reserve(samples + 1);
    cumulative.push_back(0.0f);
    Vec3 previous = points.front();
    for (std::size_t j = 1; j <= samples; ++j)
    {
        const Vec3 sample = Evaluate(float(j) / float(samplesPerSegment));
        cumulative.push_back(cumulative.back() + glm::distance(previous, sample));
        previous = sample;
    }
}

std::size_t TweenPath::SegmentCount() const
{
    if (points.size() < 2)
    {
        return 0;
    }
    return closed ? points.size() : points.size() - 1;
}

Vec3 TweenPath::Control(std::ptrdiff_t index) const
{
    const auto count = std::ptrdiff_t(points.size());
    if (closed)
    {
        // The remainder of a negative index is negative in C++, so count is added: with 4 points,
        // -1 becomes 3.
        return points[std::size_t(((index % count) + count) % count)];
    }
    // An open curve repeats its end points as the outer control points.
    return points[std::size_t(std::clamp<std::ptrdiff_t>(index, 0, count - 1))];
}

Vec3 TweenPath::Evaluate(float parameter) const
{
    const std::size_t segments = SegmentCount();
    if (segments == 0)
    {
        return points.front();
    }
    const float clamped = std::clamp(parameter, 0.0f, float(segments));
    auto segment = std::ptrdiff_t(std::floor(clamped));
    // The very end of the curve floors to one segment too many: with 3 segments, parameter 3
    // becomes segment 2 with u = 1.
    if (segment >= std::ptrdiff_t(segments))
    {
        segment = std::ptrdiff_t(segments) - 1;
    }
    const float u = clamped - float(segment);
    const Vec3 p0 = Control(segment - 1);
    const Vec3 p1 = Control(segment);
    const Vec3 p2 = Control(segment + 1);
    const Vec3 p3 = Control(segment + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vec3 TweenPath::PointAtDistance(float distance) const
{
    const float length = Length();
    if (points.empty())
    {
        return Vec3(0.0f);
    }
    if (length <= 0.0f)
    {
        return points.front();
    }
    if (closed)
    {
        distance = std::fmod(distance, length);
        if (distance < 0.0f)
        {
            // fmod keeps the sign: -3 on a curve of length 10 becomes 7.
            distance += length;
        }
    }
    else if (distance >= length)
    {
        return points.back();
    }
    if (distance <= 0.0f)
    {
        return points.front();
    }
    // The sample interval holding the distance, then the parameter within it by length.
    const auto upper = std::upper_bound(cumulative.begin(), cumulative.end(), distance);
    // The interval starts one sample before the first one beyond the distance: lengths 0, 2, 5 and
    // distance 3 give j = 1 and a fraction of 1/3.
    const auto j = std::size_t(std::max<std::ptrdiff_t>(1, upper - cumulative.begin())) - 1;
    const float span = cumulative[j + 1] - cumulative[j];
    const float fraction = span > 0.0f ? (distance - cumulative[j]) / span : 0.0f;
    return Evaluate((float(j) + fraction) / float(samplesPerSegment));
}

} // namespace engine
