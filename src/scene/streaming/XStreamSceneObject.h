#pragma once

#include "engine/render/Renderer.h"

/// Marks the root of a streamed part's template, and gives the part's renderers their places in the scene's lightmaps.
class XStreamSceneObject : public Engine::Behaviour {
public:
    struct ObjectInfo {
        Ref<Engine::Renderer> renderer;
        /// -1 leaves the renderer as it is.
        int lightmapIndex = -1;
        Engine::Vector4 lightmapScaleOffset;
    };

    STORED std::vector<ObjectInfo> infos;

private:
    void OnStart() override {
        for (const ObjectInfo& info : infos) {
            if (!info.renderer || info.lightmapIndex == -1) continue;
            info.renderer->lightmapIndex = info.lightmapIndex;
            info.renderer->lightmapScaleOffset = info.lightmapScaleOffset;
        }
    }
};
