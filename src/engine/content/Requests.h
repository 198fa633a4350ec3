#pragma once

// The asynchronous operations that archives and the built-in resources hand out. One that fails logs why and ends
// without a result.

#include "engine/content/AsyncOperation.h"
#include "engine/scene/Object.h"

namespace Engine {

class Archive;
class Scene;

/// An archive being opened.
class ArchiveRequest : public AsyncOperation {
public:
    /// None until it is done.
    Ref<Archive> archive() const { return m_Archive; }

protected:
    Ref<Archive> m_Archive;
};

/// An asset being loaded.
class AssetRequest : public AsyncOperation {
public:
    /// None until it is done.
    Ref<Object> asset() const { return m_Asset; }

protected:
    Ref<Object> m_Asset;
};

/// A scene being loaded. It is done once Scenes::onLoaded has been raised.
class SceneRequest : public AsyncOperation {
public:
    /// None until it is done.
    Ref<Scene> scene() const { return m_Scene; }

protected:
    Ref<Scene> m_Scene;
};

} // namespace Engine
