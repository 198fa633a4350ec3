#pragma once

// What the type tables call in the registry.

#include "engine/reflect/Type.h"

namespace Engine::Reflect::Detail {

void Register(const Type& type);
void LetGoOfClass(const Type& type, void* self);
void LetGoOfReference(RefBase& reference, const Type& declared);

} // namespace Engine::Reflect::Detail
