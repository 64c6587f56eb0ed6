#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine
{

/// A sprite (or a plain colour without one) drawn in the widget's rectangle: whole (simple), as
/// nine slices that keep the sprite's borders, or partly by its fill amount: a horizontal or
/// vertical bar growing from one side, or a radial sweep around the centre.
class Image : public Graphic
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Filled,
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial360,
    };
    /// Where the fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any (the
    /// direction from the centre at which the sweep starts).
    enum class FillOrigin
    {
        Left,
        Right,
        Bottom,
        Top,
    };

    const SpritePtr& GetSprite() const { return sprite; }
    void SetSprite(SpritePtr value) { sprite = std::move(value); }
    Type GetType() const { return type; }
    void SetType(Type value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    FillOrigin GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(FillOrigin value) { fillOrigin = value; }
    /// Radial fills sweep clockwise by default.
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    /// 0..1 (clamped); used by filled images only.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);

    void Draw(OverlayDrawList& list, const glm::mat3& toScreen, const Rect2D& rect) override;

    /// The filled part of a rectangle as a polygon in the rectangle's frame, with texture coordinates
    /// in 0..1 over the rectangle (a fan around the first point for radial fills). Empty at fill 0.
    static void FillPolygon(const Rect2D& rect, FillMethod method, FillOrigin origin, bool clockwise, float amount,
                            std::vector<Vec2>& points);

private:
    void DrawSimple(OverlayDrawList& list, const glm::mat3& toScreen, const Rect2D& rect);
    void DrawSliced(OverlayDrawList& list, const glm::mat3& toScreen, const Rect2D& rect);
    void DrawFilled(OverlayDrawList& list, const glm::mat3& toScreen, const Rect2D& rect);

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
};

} // namespace engine
