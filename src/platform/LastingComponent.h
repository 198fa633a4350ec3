#pragma once

#include "engine/scene/SceneObject.h"

/// The T on the scene object of that name, which from now on survives scene loads. Either is made when missing.
template <class T> Ref<T> LastingComponent(const std::string& objectName) {
    Ref<Engine::SceneObject> object = Engine::SceneObject::Find(objectName);
    if (!object) object = Engine::SceneObject::Create(objectName);
    object->KeepAcrossScenes();
    return object->GetOrAddComponent<T>();
}
