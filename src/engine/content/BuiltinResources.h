#pragma once

#include "engine/content/Requests.h"
#include "engine/reflect/Type.h"

namespace Engine {

/// The assets of the client's own content/ folder, which need no archive. A name is a file's name or its path below
/// that folder, in any case, with or without the extension. Repeated loads give the same object.
class BuiltinResources {
public:
    /// The main object; none when there is no such resource. A damaged one is logged and gives none.
    static Ref<Object> Load(const std::string& name);
    static Ref<Object> Load(const std::string& name, const Type& type);
    /// Done in the next frame.
    static Ref<AssetRequest> LoadAsync(const std::string& name);
    static Ref<AssetRequest> LoadAsync(const std::string& name, const Type& type);

    template <class T> static Ref<T> Load(const std::string& name) {
        return Load(name, Reflect::ClassOf<T>()).template As<T>();
    }
};

} // namespace Engine
