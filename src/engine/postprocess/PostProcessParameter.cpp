/*
 * Implements writing, copying and blending for each kind of parameter. Blending starts from a copy
 * of the defaults and then interpolates toward one volume's value after another, so the current
 * value is always the result so far. Floats, vectors and colours mix by the factor; integers,
 * booleans and textures take the other value whole.
 */
#include "engine/postprocess/PostProcessParameter.h"

#include "engine/base/Math.h"

namespace Engine {

namespace {

// The cast is unchecked: callers must pass a parameter of the same class, as the layer does by
// pairing settings of one exact type.
template <class P> const P& SameClass(const PostProcessParameter& other) {
    return static_cast<const P&>(other);
}

} // namespace

void FloatParameter::set_value(float value) {
    m_Value = value;
    m_OverrideState = true;
}
// Writes the fields directly, since `set_value` would turn the switch on instead of copying it.
void FloatParameter::CopyFrom(const PostProcessParameter& other) {
    m_Value = SameClass<FloatParameter>(other).m_Value;
    m_OverrideState = other.overrideState();
}
// Going from 1 toward 3 at 0.25 gives 1.5. The switch is left alone, and the caller turns it on.
// The factor is not clamped here, so a value above 1 would overshoot.
void FloatParameter::Interpolate(const PostProcessParameter& other, float factor) {
    m_Value = Math::LerpUnclamped(m_Value, SameClass<FloatParameter>(other).m_Value, factor);
}

void IntParameter::set_value(int value) {
    m_Value = value;
    m_OverrideState = true;
}
void IntParameter::CopyFrom(const PostProcessParameter& other) {
    m_Value = SameClass<IntParameter>(other).m_Value;
    m_OverrideState = other.overrideState();
}
// There is no rounding between integers: 2 toward 5 at 0.25 gives 5, and at 0 stays 2.
void IntParameter::Interpolate(const PostProcessParameter& other, float factor) {
    if (factor > 0) m_Value = SameClass<IntParameter>(other).m_Value;
}

void BoolParameter::set_value(bool value) {
    m_Value = value;
    m_OverrideState = true;
}
void BoolParameter::CopyFrom(const PostProcessParameter& other) {
    m_Value = SameClass<BoolParameter>(other).m_Value;
    m_OverrideState = other.overrideState();
}
// An effect switched on by a volume is therefore fully on from the edge of its blend distance,
// while its floats still fade in.
void BoolParameter::Interpolate(const PostProcessParameter& other, float factor) {
    if (factor > 0) m_Value = SameClass<BoolParameter>(other).m_Value;
}

void Vector2Parameter::set_value(const Vector2& value) {
    m_Value = value;
    m_OverrideState = true;
}
void Vector2Parameter::CopyFrom(const PostProcessParameter& other) {
    m_Value = SameClass<Vector2Parameter>(other).m_Value;
    m_OverrideState = other.overrideState();
}
void Vector2Parameter::Interpolate(const PostProcessParameter& other, float factor) {
    m_Value = Vector2::LerpUnclamped(m_Value, SameClass<Vector2Parameter>(other).m_Value, factor);
}

void ColorParameter::set_value(const Color& value) {
    m_Value = value;
    m_OverrideState = true;
}
void ColorParameter::CopyFrom(const PostProcessParameter& other) {
    m_Value = SameClass<ColorParameter>(other).m_Value;
    m_OverrideState = other.overrideState();
}
void ColorParameter::Interpolate(const PostProcessParameter& other, float factor) {
    m_Value = Color::LerpUnclamped(m_Value, SameClass<ColorParameter>(other).m_Value, factor);
}

void TextureParameter::set_value(const Ref<Texture>& value) {
    m_Value = value;
    m_OverrideState = true;
}
// Copies the reference, so both parameters share one texture.
void TextureParameter::CopyFrom(const PostProcessParameter& other) {
    m_Value = SameClass<TextureParameter>(other).m_Value;
    m_OverrideState = other.overrideState();
}
void TextureParameter::Interpolate(const PostProcessParameter& other, float factor) {
    if (factor > 0) m_Value = SameClass<TextureParameter>(other).m_Value;
}

} // namespace Engine
