#pragma once

// What the type tables call in the registry.

#include "engine/reflect/Type.h"

namespace Engine::Reflect::Detail {

void Register(const Type& type);
/// The dynamic type of what a reference to `declared` holds; the registry does not know containers.
const Type& TypeHeld(const Counted& object, const Type& declared);
void LetGoOfClass(const Type& type, void* self);
void LetGoOfReference(RefBase& reference, const Type& declared);

} // namespace Engine::Reflect::Detail
