/*
 * Stores shader values in one PropertyTable, with separate columns for numbers, matrices and
 * textures. Floats, ints and colours all pass through SetVector and GetVector, so they share the
 * numbers column, and a later write under the same id replaces an earlier one whatever its type.
 * The overloads that take a name look up its id on each call and forward to the id versions.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/render/PropertyTable.h"

namespace Engine {

/// What materials and property blocks have in common: values for shaders, by name or by the id that
/// Shader::PropertyToID gives. Any name may be written. A value that is missing reads as zero, or as none.
class ShaderValues {
public:
    // Fills all four components, so SetFloat(id, 2) reads back through GetVector as (2, 2, 2, 2),
    // and GetFloat takes x.
    void SetFloat(int id, float value) { SetVector(id, Vector4(value, value, value, value)); }
    // Stored as a float, which is exact for whole numbers only up to 16777216: 16777217 reads back
    // as 16777216.
    void SetInt(int id, int value) { SetFloat(id, float(value)); }
    void SetColor(int id, const Color& value) { SetVector(id, value.ToVector4()); }
    void SetVector(int id, const Vector4& value) { m_Values.numbers.Set(id, value); }
    void SetMatrix(int id, const Matrix4x4& value) { m_Values.matrices.Set(id, value); }
    void SetTexture(int id, const Ref<Texture>& value) { m_Values.textures.Set(id, value); }

    float GetFloat(int id) const { return GetVector(id).x; }
    int GetInt(int id) const { return Math::ToInt(GetFloat(id)); }
    Color GetColor(int id) const { return Color(GetVector(id)); }
    Vector4 GetVector(int id) const;
    Matrix4x4 GetMatrix(int id) const;
    Ref<Texture> GetTexture(int id) const;

    void SetFloat(const std::string& name, float value) { SetFloat(PropertyNames::IdOf(name), value); }
    void SetInt(const std::string& name, int value) { SetInt(PropertyNames::IdOf(name), value); }
    void SetColor(const std::string& name, const Color& value) { SetColor(PropertyNames::IdOf(name), value); }
    void SetVector(const std::string& name, const Vector4& value) { SetVector(PropertyNames::IdOf(name), value); }
    void SetMatrix(const std::string& name, const Matrix4x4& value) { SetMatrix(PropertyNames::IdOf(name), value); }
    void SetTexture(const std::string& name, const Ref<Texture>& value) {
        SetTexture(PropertyNames::IdOf(name), value);
    }

    float GetFloat(const std::string& name) const { return GetFloat(PropertyNames::IdOf(name)); }
    int GetInt(const std::string& name) const { return GetInt(PropertyNames::IdOf(name)); }
    Color GetColor(const std::string& name) const { return GetColor(PropertyNames::IdOf(name)); }
    Vector4 GetVector(const std::string& name) const { return GetVector(PropertyNames::IdOf(name)); }
    Matrix4x4 GetMatrix(const std::string& name) const { return GetMatrix(PropertyNames::IdOf(name)); }
    Ref<Texture> GetTexture(const std::string& name) const { return GetTexture(PropertyNames::IdOf(name)); }

    // Reading the table directly skips DefaultOf, so a number that was never written is simply not
    // found there.
    HOST_ONLY const PropertyTable& values() const { return m_Values; }
    HOST_ONLY PropertyTable& values() { return m_Values; }

protected:
    ShaderValues() = default;
    virtual ~ShaderValues() = default;

    /// What a number reads as until it has been written.
    virtual Vector4 DefaultOf(int /*id*/) const { return {}; }

private:
    PropertyTable m_Values;
};

} // namespace Engine
