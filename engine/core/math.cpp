#include "engine/core/math.h"

#include <cmath>

namespace engine
{

Quat EulerDegrees(float x, float y, float z)
{
    const Quat qx = glm::angleAxis(glm::radians(x), Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(glm::radians(y), Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(glm::radians(z), Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 ToEulerDegrees(Quat q)
{
    // Inverse of R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[column][row]
    const float sinX = -m[2][1];
    float x;
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f)
    {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // Gimbal lock: fold the roll into the yaw.
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians)
    {
        float degrees = glm::degrees(radians);
        degrees = std::fmod(degrees, 360.0f);
        return degrees < 0 ? degrees + 360.0f : degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime)
{
    if (smoothTime <= 0.0f || deltaTime <= 0.0f)
    {
        if (smoothTime <= 0.0f)
        {
            velocity = Vec3(0.0f);
            return target;
        }
        return current;
    }
    // The closed form of a critically damped spring, approximated by its well-known rational fit.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 result = target + (change + temp) * decay;
    // Arriving past the target would be an overshoot: stop there.
    if (glm::dot(target - current, result - target) > 0.0f)
    {
        result = target;
        velocity = Vec3(0.0f);
    }
    return result;
}

} // namespace engine
