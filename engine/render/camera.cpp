#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"

namespace engine
{

void Camera::SetClipPlanes(float nearDistance, float farDistance)
{
    nearClip = nearDistance;
    farClip = farDistance;
}

Camera* Camera::Main()
{
    Scene* scene = Scene::CurrentOrNull();
    if (!scene)
    {
        return nullptr;
    }
    Camera* first = nullptr;
    for (Camera* camera : scene->Components<Camera>())
    {
        if (!camera->Enabled())
        {
            continue;
        }
        if (camera->GetNode()->CompareTag("MainCamera"))
        {
            return camera;
        }
        first = first ? first : camera;
    }
    return first;
}

Mat4 Camera::ViewMatrix() const
{
    const Node* node = GetNode();
    const Mat4 world = glm::translate(Mat4(1.0f), node->Position()) * glm::mat4_cast(node->Rotation());
    // The node looks along +Z with +X to its right (a left-handed frame); GL's view space looks
    // along −Z. Mirroring Z maps one onto the other, so triangles wind the other way in view space.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const
{
    return ProjectionMatrix(Screen::Aspect());
}

Mat4 Camera::ProjectionMatrix(float aspect) const
{
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const
{
    const Vec3 nearPoint = ScreenToWorldPoint(Vec3(screenPoint, nearClip));
    const Vec3 farPoint = ScreenToWorldPoint(Vec3(screenPoint, nearClip + 1.0f));
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const
{
    const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0f);
    const float depth = glm::dot(world - GetNode()->Position(), GetNode()->Forward());
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return Vec3((Vec2(clip) / w + 1.0f) * 0.5f, depth);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    const Vec3 viewport = WorldToViewportPoint(world);
    return Vec3(viewport.x * float(Screen::Width()), viewport.y * float(Screen::Height()), viewport.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const
{
    return ViewportToWorldPoint(Vec3(p.x / float(Screen::Width()), p.y / float(Screen::Height()), p.z));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 p) const
{
    // In view space a viewport point at depth d lies at (ndc.x·d·tan·aspect, ndc.y·d·tan, d).
    const Vec2 ndc = Vec2(p) * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Node* node = GetNode();
    const Vec3 local(ndc.x * tanHalf * Screen::Aspect() * p.z, ndc.y * tanHalf * p.z, p.z);
    return node->Position() + node->Rotation() * local;
}

} // namespace engine
