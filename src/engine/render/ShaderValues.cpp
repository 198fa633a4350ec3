/*
 * Reads values by id from the property table, with a fallback when none is stored: numbers ask the
 * overridable DefaultOf, matrices give zero and textures null.
 */
#include "engine/render/ShaderValues.h"

namespace Engine {

Vector4 ShaderValues::GetVector(int id) const {
    const Vector4* value = m_Values.numbers.Find(id);
    return value ? *value : DefaultOf(id);
}

Matrix4x4 ShaderValues::GetMatrix(int id) const {
    const Matrix4x4* value = m_Values.matrices.Find(id);
    return value ? *value : Matrix4x4::zero();
}

Ref<Texture> ShaderValues::GetTexture(int id) const {
    const Ref<Texture>* value = m_Values.textures.Find(id);
    return value ? *value : nullptr;
}

} // namespace Engine
