#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Transform.h"

#include <map>
#include <string>
#include <vector>

namespace AssetManagement {
class AssetInternalLoader;
}
namespace Engine {
class ClipPlayer;
class LineRenderer;
} // namespace Engine

namespace RUdar::Fight {

/// Effects that need no object of the scripts' own, under generated keys: one placed at a point, one stretched or
/// shrunk between two transforms, a line between two transforms, and one that flies from one transform to another.
/// Each is stepped once a frame from the fight's queue until it expires, arrives or is deleted.
class MapftingEffectsAssets : public Engine::Counted {
public:
    using Vector3 = Engine::Vector3;
    using Action = Engine::Callback<void()>;

    /// One effect.
    class EffecstNode : public Engine::Counted {
    public:
        /// 0 placed, 1 and 2 stretched along z or y, 3 a line, 4 shrunk, 5 a flight.
        int type = 0;
        std::string path;
        std::string key;
        /// Engine game time of its expiry; -1 never.
        float disabieTime = -1;
        Ref<Engine::Transform> transform;
        /// When its object became ready.
        float startTime = 0;
        /// The length at which a stretched effect has scale 1.
        float originalL = 0;
        Ref<Engine::Transform> start;
        Ref<Engine::Transform> end;
        Ref<Engine::LineRenderer> lineRender;
        /// Fades the line with the distance.
        bool alphaTween = false;
        /// The object is ready, or could not be made.
        bool isDone = false;
        Vector3 pos1;
        Vector3 pos2;
        float totalTime = 0;
        Action arriveFun;
        bool arrive = false;

        HOST_ONLY Ref<AssetManagement::AssetInternalLoader> load;
        HOST_ONLY Engine::Callback<void(Ref<AssetManagement::AssetInternalLoader>)> listener;
    };

    static Ref<MapftingEffectsAssets> instance();

    MapftingEffectsAssets();

    /// The id of the per-frame entry; 0 while there is none.
    int frame_num() const { return m_frame_num; }
    int count() const { return int(totaoEfts.size()); }

    std::string PlayEffct(const std::string& path, Vector3 position, const Ref<Engine::Transform>& parent,
                          float disabieTime, float rotationY);
    std::string PlayScaleEffct(const std::string& path, Vector3 position, const Ref<Engine::Transform>& start,
                               const Ref<Engine::Transform>& end, const Ref<Engine::Transform>& parent,
                               float disabieTime, float originalL);
    std::string PlayLinkEffect(const std::string& path, const Ref<Engine::Transform>& start,
                               const Ref<Engine::Transform>& end, int linkType, float originalL, float disabieTime,
                               bool alpha);
    /// Along a curve whose inner points lie up to `offs` from either end; it arrives after totalTime.
    std::string PlayBezierMove(const std::string& path, const Ref<Engine::Transform>& start,
                               const Ref<Engine::Transform>& end, float offs, float totalTime, const Action& arriveFun);
    /// None while it loads.
    Ref<EffecstNode> GetEffect(const std::string& etKey) const;
    void DeleteEffect(const std::string& etKey);
    void DeleteAll();

    void HandEffect_1(const Ref<EffecstNode>& node);
    void HandEffect_2(const Ref<EffecstNode>& node);
    void HandEffect_3(const Ref<EffecstNode>& node);
    void HandBezierMove(const Ref<EffecstNode>& node);

    HOST_ONLY void Update(float deltaTime, float time);

private:
    std::string LoadEffect(const std::string& path, Vector3 position, Ref<Engine::Transform> parent, float disabieTime,
                           const Ref<EffecstNode>& node, float yaw);
    void Place(EffecstNode& node, const Ref<Engine::SceneObject>& object, const Ref<Engine::Transform>& parent,
               Vector3 position, float yaw);
    void OnLoadDone(EffecstNode& node);
    void DisposeOne(EffecstNode& node);
    void UpdateRemove(float time);
    void UpdateDraw();
    void Draw(const Ref<EffecstNode>& node);
    void DropFrame();

    int id = 0;
    int layerNum;
    std::map<std::string, Ref<EffecstNode>> totaoEfts;
    int m_frame_num = 0;
    std::vector<std::string> needMove;
    std::vector<Ref<EffecstNode>> drawing;
};

/// Legacy animation helpers.
class MapftingUtil {
public:
    /// The playback speed of every clip of the player.
    static void SetAnimationSpeed(const Ref<Engine::ClipPlayer>& anim, float speed);
};

} // namespace RUdar::Fight
