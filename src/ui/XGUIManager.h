#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Camera;
class Canvas;
class EventSystem;
} // namespace Engine

/// The lasting root of the interface: the event system, the interface camera, the screen and world canvases, and the
/// layer canvases. The root makes anonymous layers ahead of time; the scripts claim those that they need.
class XGUIManager : public Engine::Behaviour {
public:
    Ref<Engine::EventSystem> eventSystem;
    Ref<Engine::Camera> camera3d;
    /// The screen canvas, which is the parent of every layer, and the canvas for interface objects placed in 3D.
    Ref<Engine::Transform> root3d;
    Ref<Engine::Transform> root3dX;

    /// Made on first use, and again after it was destroyed.
    PROPERTY static Ref<XGUIManager> Instance();

    /// Call it once. The event system and the camera exist when it returns and the two canvases a frame later; then
    /// one layer follows in each frame.
    void Initialize();

    const std::vector<Ref<Engine::Canvas>>& layers() const { return m_Layers; }
    /// Names the layer at `idx` and gives it its order. An index equal to the count appends a layer; a larger one
    /// appends one too, and fails.
    Ref<Engine::Canvas> LuaInitLayer(int idx, const std::string& layerName, int order);
    /// Destroys the layers that nobody claimed, and makes no more.
    void Clearunnecessary();

    /// A canvas that fills `root` and sorts by itself.
    Ref<Engine::Canvas> GenGUILayer(const Ref<Engine::Transform>& root, const std::string& layerName, int order);
    /// Shows a strip as wide as a typical notch along the left edge.
    void TestCreateImage();

private:
    Engine::Routine GenGUIEnv();
    Engine::Routine TemplateCreateLayer();
    Ref<Engine::SceneObject> CreateChild(const std::string& name);
    void CreateEventSystem();
    void CreateCamera();
    void CreateScreenCanvas();
    void CreateWorldCanvas();

    std::vector<Ref<Engine::Canvas>> m_Layers;
};
