#pragma once

#include "core/MathTool.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "ui/views/XView.h"

#include <deque>
#include <map>
#include <optional>

namespace Engine {
class LuaTable;
}

namespace XGUI {

class XListView;
class XSortingOrder;

/// Beside a list view: plays a short effect (a template asset) over chosen items, one after another, each copy for a
/// while, then hides it and keeps it for the next play. The copies lie under an object that covers the list's content,
/// so that they scroll with the items, and draw one sorting order above the nearest canvas.
class XListViewEffect : public XView {
public:
    /// One copy of an effect.
    class EffectItem : public Engine::Counted {
    public:
        Ref<Engine::SceneObject> go() const { return m_SceneObject; }
        Ref<Engine::Transform> trans() const { return m_Transform; }
        /// Seconds that it shows in each play.
        PROPERTY float TimeLife() const { return m_TimeLife; }

        /// Takes the object, centred on its position, and gives it a sorting order.
        void Init(const Ref<Engine::SceneObject>& sceneObject);
        /// Shows the copy over the middle of `posTransform`, an item whose pivot is its top left, with its size, for
        /// `timeLife` seconds of real time; then `onDelayRecycle` receives it and it hides.
        void PlayAnim(float timeLife, const Ref<Engine::Transform>& posTransform,
                      const Ref<Engine::Transform>& EffectRoot,
                      const Engine::Callback<void(Ref<EffectItem>)>& onDelayRecycle);
        /// Hides it now.
        void StopAnim();
        void Destroy();

    private:
        void Recycle();
        void CreateXSortingOrder();

        Ref<Engine::SceneObject> m_SceneObject;
        Ref<Engine::Transform> m_Transform;
        float m_TimeLife = 0;
        Engine::Callback<void(Ref<EffectItem>)> m_OnDelayRecycle;
        int m_TimeId = -1;
        Ref<XSortingOrder> xOrder;
    };

    /// Plays `EffectName` over the shown items of the data indices that are the integer values of `idxTable`, in the
    /// table's order, `timeStep` seconds apart (all at once for 0), each for `lifeStep` seconds. An effect that is not
    /// loaded yet is loaded first, unless the effects were loaded at start; then it is not played.
    void PlayAnim(const std::string& EffectName, const Ref<Engine::LuaTable>& idxTable, float lifeStep, float timeStep);
    /// Stops every load and play and hides every copy.
    void StopAnim();

    void OnStart() override;
    void OnDestroy() override;

private:
    struct Play {
        Ref<Engine::LuaTable> indices;
        float lifeStep, timeStep;
    };

    Ref<XListView> ListView();
    Ref<Engine::Transform> EffectRoot();
    /// Loads the listed effects when they are to be ready before the first play.
    void Initialized();
    void LoadTemplateAsset(const std::string& templateAsset, std::optional<Play> then);
    Engine::Routine LoadRoutine(std::string templateAsset, std::optional<Play> then);
    void PlayAnimEffect(const std::string& EffectName, const Play& play);
    Engine::Routine playRoutineFunc(std::string EffectName, Play play);
    void CreateItemAndPlay(const std::string& EffectName, int index, float lifeStep);
    void OnRecycled(const std::string& EffectName, const Ref<EffectItem>& item);
    void ClearAll();

    Ref<XListView> m_ListView;
    Ref<Engine::Transform> m_EffectRoot;
    /// Loaded at start when `isPrestrain` is on.
    STORED std::vector<std::string> m_EffectNameList;
    STORED bool isPrestrain = false;
    std::map<std::string, Ref<Engine::SceneObject>> m_DicEffect;
    std::map<std::string, std::vector<Ref<EffectItem>>> m_EffectListItems;
    std::map<std::string, std::deque<Ref<EffectItem>>> m_RecyclePool;
    Ref<EffectItem> m_EffectItem;
    STORED Ref<Engine::SceneObject> m_Template;
    Engine::RoutineHandle playRoutine;
    std::vector<int> tempList;
};

} // namespace XGUI
