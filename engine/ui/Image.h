// An image of the interface: a sprite, or a plain rectangle without one, tinted by a colour whose
// alpha is the image's own opacity (on top of the groups above it). It can be drawn in part, as a bar
// that grows from one edge or a gauge that sweeps round its centre: serving timers, bonus gauges and
// level bars set its fill amount. A sliced sprite keeps its corners at their own size (the border,
// in the picture's pixels, times the slice scale in canvas units) and stretches only its middle and
// edges, so a rounded panel keeps round corners at any size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class Image : public Component {
    ENGINE_COMPONENT(Image)
public:
    // Whole ignores the fill amount; bars grow from one edge; a radial fill sweeps round the centre.
    enum class FillMethod { Whole = 0, Horizontal = 1, Vertical = 2, Radial = 3 };
    ENGINE_ENUM_VALUES(FillMethod, {"Whole", FillMethod::Whole}, {"Horizontal", FillMethod::Horizontal},
                       {"Vertical", FillMethod::Vertical}, {"Radial", FillMethod::Radial})

    void Reflect(Reflector& r) override {
        r.Field("m_Sprite", m_Sprite);
        r.Field("m_Color", m_Color);
        r.Field("m_FillMethod", m_FillMethod);
        r.Field("m_FillOrigin", m_FillOrigin);
        r.Field("m_FillClockwise", m_FillClockwise);
        r.Field("m_FillAmount", m_FillAmount);
        r.Field("m_SliceBorder", m_SliceBorder);
        r.Field("m_SliceScale", m_SliceScale);
    }

    // An authored fill outside 0..1 reads as its nearest end, as any later one does.
    void Awake() override { SetFillAmount(m_FillAmount); }

    const std::string& GetSprite() const { return m_Sprite; }
    // Assigned in place: a sprite swapped at run time (an emoji) reuses the text's room.
    void SetSprite(std::string_view sprite) { m_Sprite.assign(sprite); }
    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    float GetAlpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }

    // --- Fill ---
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    // Where the filled part starts. Bars: 0 the left (horizontal) or bottom (vertical) edge, 1 the
    // opposite one. Radial: 0 top, 1 right, 2 bottom, 3 left.
    int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    bool IsFillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool isClockwise) { m_FillClockwise = isClockwise; }
    // 0 shows nothing, 1 the whole image; ignored by FillMethod::Whole.
    float GetFillAmount() const { return m_FillAmount; }
    // Clamped to 0..1. A gauge fed a ratio of nothing (a NaN) shows empty rather than garbage.
    void SetFillAmount(float amount);

    // --- Slicing (a whole image with a sprite only) ---
    // The border of the picture, in its pixels, that stays unstretched at each corner; 0 stretches all.
    float GetSliceBorder() const { return m_SliceBorder; }
    // Canvas units a pixel of that border takes.
    float GetSliceScale() const { return m_SliceScale; }
    void SetSlice(float border, float scale = 1.0f) {
        m_SliceBorder = border;
        m_SliceScale = scale;
    }

private:
    std::string m_Sprite;     // an image under the data folder ("textures/ui/timer.png"); empty for none
    glm::vec4 m_Color{1.0f};  // RGBA, 0..1
    FillMethod m_FillMethod = FillMethod::Whole;
    int32_t m_FillOrigin = 0;
    bool m_FillClockwise = true;
    float m_FillAmount = 1.0f;
    float m_SliceBorder = 0.0f;
    float m_SliceScale = 1.0f;
};

}  // namespace engine
