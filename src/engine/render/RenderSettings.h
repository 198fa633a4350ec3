#pragma once

#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace Engine {

class Scene;

/// `Gradient` goes from `ambientGroundColor` below to `ambientLight` above.
enum class AmbientMode { Flat, Gradient };

/// The surroundings of one scene. Fog is linear, by depth from the camera.
struct Surroundings {
    STORED bool fog = false;
    STORED Color fogColor = Color::gray();
    STORED float fogStartDistance = 0;
    STORED float fogEndDistance = 300;
    STORED AmbientMode ambientMode = AmbientMode::Flat;
    STORED Color ambientLight = Color(0.4f, 0.4f, 0.4f);
    STORED Color ambientGroundColor = Color(0.2f, 0.2f, 0.2f);
    STORED Ref<Material> skybox;
    STORED Ref<Light> sun;
};

/// The surroundings of the active scene, which every camera draws with.
class RenderSettings {
public:
    static bool fog() { return Current().fog; }
    static void set_fog(bool value) { Current().fog = value; }
    static Color fogColor() { return Current().fogColor; }
    static void set_fogColor(const Color& value) { Current().fogColor = value; }
    static float fogStartDistance() { return Current().fogStartDistance; }
    static void set_fogStartDistance(float value) { Current().fogStartDistance = value; }
    static float fogEndDistance() { return Current().fogEndDistance; }
    static void set_fogEndDistance(float value) { Current().fogEndDistance = value; }
    static AmbientMode ambientMode() { return Current().ambientMode; }
    static void set_ambientMode(AmbientMode value) { Current().ambientMode = value; }
    static Color ambientLight() { return Current().ambientLight; }
    static void set_ambientLight(const Color& value) { Current().ambientLight = value; }
    static Color ambientGroundColor() { return Current().ambientGroundColor; }
    static void set_ambientGroundColor(const Color& value) { Current().ambientGroundColor = value; }
    static Ref<Material> skybox() { return Current().skybox; }
    static void set_skybox(const Ref<Material>& value) { Current().skybox = value; }
    static Ref<Light> sun() { return Current().sun; }
    static void set_sun(const Ref<Light>& value) { Current().sun = value; }

    HOST_ONLY static Surroundings& Current();
    /// Kept for as long as the scene is loaded.
    HOST_ONLY static Surroundings& Of(const Ref<Scene>& scene);
};

} // namespace Engine
