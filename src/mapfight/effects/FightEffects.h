#pragma once

#include "engine/base/Event.h"
#include "engine/base/List.h"
#include "mapfight/MPObject.h"

#include <map>
#include <string>
#include <vector>

class XEffectVisible;

namespace AssetManagement {
class AssetInternalLoader;
}

namespace RUdar::Scene {
class MapftLoadWait;
}

namespace RUdar::Fight {

class ETQualityAgent;

/// Owns at most one effect object at a time, by asset path: from the scene-object pool of its belong type, else a
/// copy of a cached asset, else an empty placeholder under which the asset appears once it has loaded. The object
/// goes back to the pools when another path is loaded or the effect is disposed.
class EffectLoader : public Mapfting::MPObject {
public:
    EffectLoader();

    /// The path of the object held; empty for none.
    const std::string& curpath() const { return m_curpath; }
    /// Whether the object is ready.
    bool isDone() const { return m_isDone; }
    /// The effect proper: the placeholder's child when it loaded in the background.
    Ref<Engine::SceneObject> effectSceneObject() const { return m_effectSceneObject; }
    /// The loads still pending.
    int loadCount() const { return int(totalLoader.size()); }

    /// The same path again only moves the object under the new parent, and reports a ready object once more.
    void LoadRes(const std::string& path, const Ref<Engine::Transform>& parent);
    void Update(float deltaTime, float time) override;
    /// Parks the object, inactive, under the root's "DeadEfct".
    void Dead() override;
    /// Does nothing: an effect is only stepped while it loads.
    void Live(bool lanuchUpdate) override;
    void Dispose() override;

    virtual void OnLoadDone(const Ref<Engine::SceneObject>& obj);
    /// The pool of a belong type: 0 the role effects', any other the effects'.
    virtual std::string GetPoolName(int bType);
    virtual void Reset();
    /// Gives the object back to the pool of that belong type and forgets it.
    virtual void RcoverEffectObj(int btype);

protected:
    int m_belongType = -1;
    int m_oldBelongType = -1;

private:
    void OnLoaded(const Ref<Engine::SceneObject>& placeholder, const std::string& path,
                  const Ref<AssetManagement::AssetInternalLoader>& loader);

    std::vector<Ref<Scene::MapftLoadWait>> totalLoader;
    int layerNum;
    std::string m_curpath;
    bool m_isDone = false;
    Ref<Engine::SceneObject> m_effectSceneObject;
};

/// Shows its object at the global quality level, lowered for the effects of other fighters.
class EffectQuality : public EffectLoader {
public:
    int belongType() const { return m_belongType; }
    void set_belongType(int value);

    /// The level shown for an owner of that belong type at a global level.
    static int GetShowLevel(int beType, int curQuleve);
    /// Shows a newly placed effect object at the current level for that owner: its first XEffectVisible, which it
    /// gives back, and its quality agent, added when missing.
    HOST_ONLY static Ref<ETQualityAgent> ShowAtLevel(const Ref<Engine::SceneObject>& obj, int belongType,
                                                     Ref<XEffectVisible>& visible);
    /// Applies the current global level again.
    virtual void FreshQuality();
    void Dead() override;
    void Dispose() override;
    void OnLoadDone(const Ref<Engine::SceneObject>& obj) override;

    Ref<ETQualityAgent> qualityAgent() const { return m_qualityAgent; }
    Ref<XEffectVisible> visibleAgent() const { return m_visibleAgent; }

private:
    Ref<ETQualityAgent> m_qualityAgent;
    Ref<XEffectVisible> m_visibleAgent;
};

/// An effect that tells the scripts when its object is ready, on the second frame after.
class AloneEffect : public EffectQuality {
public:
    /// Kept by the script pools.
    bool inPool = false;
    float disposeTime = 0;
    Engine::Callback<void()> loadFunLua;
    /// Given by MoreEffect.
    int id = 0;

    Ref<Engine::Transform> transfrom() const { return m_transfrom; }
    /// The pending ready call; 0 for none.
    int frameNum() const { return m_frameNum; }

    void Reset() override;
    void OnLoadDone(const Ref<Engine::SceneObject>& obj) override;

private:
    void LuaCall();

    int m_frameNum = 0;
};

/// An effect that the scripts fly along a Bezier path, towards a transform's point or between two points.
class BezierFlyEffect : public AloneEffect {
public:
    using Corners = Ref<Engine::List<Vector3>>;

    float speed = 0;
    /// Added to the speed each second.
    float accelerat = 0;
    /// Turns the object along its travel.
    bool lookAtDir = false;
    /// The number of samples of the path.
    int totalCorners = 30;

    Corners corners() const { return m_corners; }
    float curIndex() const { return m_curIndex; }
    int logicType() const { return m_logicType; }
    Ref<Engine::Transform> endTans() const { return m_endTans; }

    /// Extra control points: those after the start as they are, those of the middle around the halfway point.
    void SetBezierOffsetPos(const std::vector<Vector3>& startOff, const std::vector<Vector3>& centerOff);
    void SetBezierCorner(Vector3 start, const Ref<Engine::Transform>& end);
    void TargetDisappear();
    void SetBezierCorner2(Vector3 startPos, Vector3 endPos);
    void SwithLogin(int logtype);
    /// One step of the flight; true once it has arrived.
    bool UpdateBz(float deltaTime, float time);
    void ResetMove();
    void Reset() override;

private:
    void RebuildPath();

    Corners m_corners = New<Engine::List<Vector3>>();
    float m_length = 0;
    float m_curIndex = 0;
    Vector3 dirction;
    Vector3 tempPos;
    Vector3 startPoint;
    Vector3 endPoint;
    Ref<Engine::Transform> m_endTans;
    std::vector<Vector3> startOffset;
    std::vector<Vector3> centerOffset;
    bool hasCenterOffset = false;
    int m_logicType = 0;
    std::vector<Vector3> keyPoints;
};

/// A buff's look, parked under the root's "DeadBff" while unused.
class BaseBuff : public EffectQuality {
public:
    void InitByLua(int belType);
    /// Shows the loaded object at the current quality.
    void Live(bool lanuchUpdate) override;
    void Dead() override;
    std::string GetPoolName(int bType) override;
    Ref<Engine::Transform> transfrom() const { return m_transfrom; }
};

/// Many effects under ids from 1, taken from and given back to the script pool.
class MoreEffect : public Engine::Counted {
public:
    using Vector3 = Engine::Vector3;

    /// Called with the id once that effect is ready.
    Engine::Callback<void(int id)> loadFunLua;
    int belongType = -1;

    /// The last id handed out.
    int id() const { return m_id; }

    void InitByLua(int belType);
    int LoadRes(const std::string& path, const Ref<Engine::Transform>& parent);
    void ReleaseRes(int id);
    Ref<AloneEffect> GetRes(int id) const;
    Ref<Engine::Transform> GetTransform(int id) const;

    // What an effect does, by id; nothing, or 0, for an id that is not held.
    void SetParent(int id, const Ref<Engine::Transform>& parent);
    void SetActive(int id, bool visible);
    float GetPosition(int id, OUT float& y, OUT float& z) const;
    void SetPosition(int id, float x, float y, float z, bool isLocal);
    float GetRotation(int id, OUT float& y, OUT float& z, OUT float& w) const;
    float EulerAnglesY(int id) const;
    float GetForward(int id, OUT float& y, OUT float& z) const;
    void SetRotation(int id, float x, float y, float z, float w, bool isLocal);
    void SlerpRotation(int id, float x, float y, float z, float w, float speed);
    void LookAt(int id, float x, float y, float z, bool isLocal);
    void LookAtDir(int id, float x, float y, float z);
    void LookAtForward(int id);
    void SetScale(int id, float x, float y, float z);
    void OffSetPos(int id, float x, float y, float z);

    /// Gives every effect back to the pool.
    void Reset();
    /// Parks every effect; they stay held.
    void Dead();
    /// Disposes every effect without giving it back.
    void Dispose();

private:
    /// The held effect with an object; none otherwise.
    Ref<AloneEffect> Placed(int id) const;

    std::map<int, Ref<AloneEffect>> totalRes;
    int m_id = 0;
};

} // namespace RUdar::Fight
