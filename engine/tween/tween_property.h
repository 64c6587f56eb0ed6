#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine
{

/// The value types a property tween can animate: float, int (animated as a float and rounded),
/// Vec2, Vec3 and Vec4 (colours).
template <typename T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>;

/// A value to animate, read through `get` and written through `set`. When `target` is set the
/// tween is bound to it: it is killed the moment the object is destroyed and never calls `get` or
/// `set` after that, so both may use the object freely. Without a target the tween runs until it
/// ends or is killed.
template <TweenValue T>
struct TweenProperty
{
    Ref<Object> target{};
    std::function<T()> get{};
    std::function<void(T)> set{};
};

/// A property of `owner` read and written through two of its member functions, bound to owner:
/// `BindProperty<&Image::Colour, &Image::SetColour>(image)`.
template <auto Getter, auto Setter, typename Owner>
auto BindProperty(Owner* owner)
{
    using Value = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), Owner*>>;
    static_assert(TweenValue<Value>, "the getter must return float, int, Vec2, Vec3 or Vec4");
    TweenProperty<Value> property;
    property.target = owner;
    property.get = [owner] { return std::invoke(Getter, owner); };
    property.set = [owner](Value value) { std::invoke(Setter, owner, value); };
    return property;
}

} // namespace engine
