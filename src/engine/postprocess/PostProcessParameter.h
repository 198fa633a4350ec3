/*
 * Defines the typed values that effect settings are built from, behind a common interface that
 * lets the layer copy and blend them without knowing their types. The base holds the override
 * switch and each class adds its value. A profile's parameters are the source of a blend, and the
 * layer's own state is its target.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/render/Texture.h"

namespace Engine {

/// One value of an effect's settings, with its override switch. A volume's profile lends the camera only the values
/// whose switch is on; writing a value, from code or a script, turns it on.
class PostProcessParameter : public Counted {
public:
    bool overrideState() const { return m_OverrideState; }
    // Changes the switch without touching the value, so a value can be withheld and lent again
    // later.
    void set_overrideState(bool isOn) { m_OverrideState = isOn; }

    /// Takes the value and the switch of a parameter of the same class.
    HOST_ONLY virtual void CopyFrom(const PostProcessParameter& other) = 0;
    /// Moves toward `other`'s value by `factor` (0..1). Values that cannot be between switch once it is above 0.
    HOST_ONLY virtual void Interpolate(const PostProcessParameter& other, float factor) = 0;

protected:
    // Construction sets the switch explicitly, unlike `set_value`. A default can thus be present
    // without being lent to the camera.
    explicit PostProcessParameter(bool isOverridden) : m_OverrideState(isOverridden) {}

    STORED bool m_OverrideState;
};

// Blends gradually. `FloatParameter(1.f)` starts at 1 with its switch off, so a profile leaves the
// blended value alone until something writes to it or turns the switch on.
class FloatParameter : public PostProcessParameter {
public:
    explicit FloatParameter(float value = 0, bool isOverridden = false)
        : PostProcessParameter(isOverridden), m_Value(value) {}

    float value() const { return m_Value; }
    void set_value(float value);

    HOST_ONLY void CopyFrom(const PostProcessParameter& other) override;
    HOST_ONLY void Interpolate(const PostProcessParameter& other, float factor) override;

private:
    STORED float m_Value;
};

// Takes the other value whole at any factor above 0, so of several overlapping volumes the last
// one blended decides.
class IntParameter : public PostProcessParameter {
public:
    explicit IntParameter(int value = 0, bool isOverridden = false)
        : PostProcessParameter(isOverridden), m_Value(value) {}

    int value() const { return m_Value; }
    void set_value(int value);

    HOST_ONLY void CopyFrom(const PostProcessParameter& other) override;
    HOST_ONLY void Interpolate(const PostProcessParameter& other, float factor) override;

private:
    STORED int m_Value;
};

// Switches whole, like an integer. The `enabled` field of effect settings is built as (true,
// true), so it is lent from the start.
class BoolParameter : public PostProcessParameter {
public:
    explicit BoolParameter(bool value = false, bool isOverridden = false)
        : PostProcessParameter(isOverridden), m_Value(value) {}

    bool value() const { return m_Value; }
    void set_value(bool value);

    HOST_ONLY void CopyFrom(const PostProcessParameter& other) override;
    HOST_ONLY void Interpolate(const PostProcessParameter& other, float factor) override;

private:
    STORED bool m_Value;
};

// Blends gradually, with one factor for both components.
class Vector2Parameter : public PostProcessParameter {
public:
    explicit Vector2Parameter(Vector2 value = {}, bool isOverridden = false)
        : PostProcessParameter(isOverridden), m_Value(value) {}

    // Returns a copy: changing a component of it leaves the parameter as it was, so write the
    // whole vector back through `set_value`.
    Vector2 value() const { return m_Value; }
    void set_value(const Vector2& value);

    HOST_ONLY void CopyFrom(const PostProcessParameter& other) override;
    HOST_ONLY void Interpolate(const PostProcessParameter& other, float factor) override;

private:
    STORED Vector2 m_Value;
};

// Blends gradually and starts white unless told otherwise.
class ColorParameter : public PostProcessParameter {
public:
    explicit ColorParameter(Color value = Color::white(), bool isOverridden = false)
        : PostProcessParameter(isOverridden), m_Value(value) {}

    Color value() const { return m_Value; }
    void set_value(const Color& value);

    HOST_ONLY void CopyFrom(const PostProcessParameter& other) override;
    HOST_ONLY void Interpolate(const PostProcessParameter& other, float factor) override;

private:
    STORED Color m_Value;
};

// Holds a counted reference, which keeps the texture alive as long as the parameter has it. It
// does not cross-fade: the texture is swapped whole once the factor is above 0.
class TextureParameter : public PostProcessParameter {
public:
    // Without an argument the reference is null, so an effect reading the value has to allow for
    // no texture.
    explicit TextureParameter(Ref<Texture> value = {}, bool isOverridden = false)
        : PostProcessParameter(isOverridden), m_Value(std::move(value)) {}

    Ref<Texture> value() const { return m_Value; }
    void set_value(const Ref<Texture>& value);

    HOST_ONLY void CopyFrom(const PostProcessParameter& other) override;
    HOST_ONLY void Interpolate(const PostProcessParameter& other, float factor) override;

private:
    STORED Ref<Texture> m_Value;
};

} // namespace Engine
