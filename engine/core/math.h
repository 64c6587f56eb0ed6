#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine
{

/// Three 32-bit floats in scene units.
using Vec3 = glm::vec3;
using Vec2 = glm::vec2;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Quat IdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

/// Rotation from Euler angles in degrees, applied Z, then X, then Y (the scene's convention).
Quat EulerDegrees(float x, float y, float z);
inline Quat EulerDegrees(Vec3 angles)
{
    return EulerDegrees(angles.x, angles.y, angles.z);
}
/// Euler angles in degrees (0..360) of a rotation, in the convention of EulerDegrees.
Vec3 ToEulerDegrees(Quat rotation);

/// Moves `current` towards `target` like a critically damped spring that takes about `smoothTime`
/// seconds to get there; `velocity` carries the spring's state from call to call. A smoothing time of 0
/// (or less) reaches the target at once and zeroes the velocity. Never overshoots the target.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

} // namespace engine
