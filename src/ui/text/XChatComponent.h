#pragma once

#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Routine.h"
#include "ui/views/XView.h"

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace XGUI {

class XScrollRect;
namespace EmojiText {
class XInlineText;
}

/// The list of a chat panel: items of several templates and of the heights of their content, appended by insert index
/// and stacked downwards. Only the items near the view have objects; the others keep their place and size, and their
/// objects are parked for reuse. Templates are the children "cell_tpl1", "cell_tpl2" ... of the scroll content, or with
/// `m_fontName` the assets of that name prefix followed by the template index.
class XChatComponent : public XView {
public:
    /// One item object.
    class XChatNode : public Engine::Counted {
    public:
        int instanceID() const { return m_InstanceID; }
        int templateIndex() const { return m_TemplateIdex; }
        /// The insert index shown.
        int index() const { return m_Index; }
        Ref<Engine::SceneObject> sceneObject() const { return m_SceneObject; }
        Ref<Engine::Transform> rectTransform() const { return m_Transform; }
        Ref<EmojiText::XInlineText> hreftext() const { return m_hreftext; }

        void SetData(int templateIndex, const Ref<Engine::SceneObject>& object,
                     const Ref<Engine::SceneObject>& templateObject);
        /// Shows that item at that height with that size; a size of (0, 0) takes the size of its content.
        void Active(int idx, float posY, Engine::Vector2 size);
        /// Puts the item under the one at that place of that size.
        void CalculatePos(Engine::Vector3 previousPosition, Engine::Vector2 previousSize);
        /// Parks the object and empties its text.
        void Recycle();
        void Destroy();

    private:
        int m_InstanceID = 0;
        int m_TemplateIdex = 0;
        int m_Index = -1;
        Ref<Engine::SceneObject> m_SceneObject;
        Ref<Engine::Transform> m_Transform;
        Ref<EmojiText::XInlineText> m_hreftext;
        Ref<Engine::Transform> m_OriginRectTransform;
    };

    /// The place and size of one item, known once it has been positioned.
    class XChatRecycleData : public Engine::Counted {
    public:
        int templateIndex = 0;
        int insertIndex = 0;
        Engine::Vector3 pos;
        Engine::Vector2 size;
        bool isCalculatePos = false;
    };

    struct XChatInsertData {
        int templateIndex = 0;
        int insertIndex = 0;
    };

    using ChatViewEvent = Engine::Event<void(Ref<XChatNode> node)>;
    using ChatViewtLua = Engine::Event<void(int value)>;
    using NodeQueue = Engine::List<Ref<XChatNode>>;

    /// Where parked objects wait.
    static constexpr float kParkedY = -9191589;

    /// A new item object was made.
    ChatViewEvent& onCreateRenderer() { return m_OnCreateRenderer; }
    /// An object now shows an item, by the object's instance id: fill it, so that its size can be measured.
    ChatViewtLua& onUpdateRendererLua() { return m_OnUpdateRendererLua; }
    /// Never raised.
    ChatViewtLua& onRecycleRendererLua() { return m_OnRecycleRendererLua; }
    /// The limit dropped the item of that insert index.
    ChatViewtLua& onRemoveRendererLua() { return m_OnRemoveRendererLua; }

    Ref<NodeQueue> listItem() const { return m_ListItems; }
    Ref<Engine::Map<int, Ref<NodeQueue>>> recyclePool() const { return m_RecyclePool; }
    Ref<Engine::Map<int, Ref<Engine::SceneObject>>> templateObjDic() const { return m_templateObjDic; }
    Ref<Engine::List<XChatInsertData>> insertOrder() const { return m_insertOrder; }
    Ref<Engine::Map<int, Ref<XChatRecycleData>>> chatRecycleList() const { return m_chatRecycleList; }
    Ref<XScrollRect> scrollRect() const;
    Ref<Engine::Transform> rectTransform() const;

    /// Whether a new item jumps the list to its end.
    bool isScroll = true;
    STORED int m_limitNum = 0;
    STORED std::string m_fontName;
    /// The margins below and above the view within which items keep their objects, in reference units.
    STORED int m_upHide = 200;
    STORED int m_lowerHide = 150;
    STORED bool m_ScorllToTop = false;
    STORED Ref<Engine::SceneObject> m_UpArrow;
    /// Shown while more items lie below the view.
    STORED Ref<Engine::SceneObject> m_DownArrow;

    /// False when the item waits for its template to load.
    bool InsertItem(int templateIndex, int insertIndex);
    void CalculatePos(bool isScroll, int insertIndex);
    void OnVisualization();
    void pushToPool(const Ref<XChatNode>& chatNode);
    void popFromPool(const Ref<XChatRecycleData>& recycleData);
    void ScrollToIndex(int index, float smoothTime);
    /// The summed heights of the items before index - 1.
    Engine::Vector2 GetItemPositionByIndex(int index) const;
    void LoadTemplateAsset(int templateIndex);
    bool ContainOrder(int templateIndex) const;
    void CheckInsertOrder(int templateIndex);
    void OnScrollValueChanged(Engine::Vector2 delta);
    void VisibleArrow();
    /// Forgets every item; objects and templates stay.
    void ClearAll();
    void ClearEvent() override;
    void ClearAllOnDestroy();

    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadRoutine(int templateIndex);
    void ApplyLimit();
    void JumpToEnd();
    Ref<Engine::Transform> content() const;
    Ref<XChatNode> LiveNode(int insertIndex) const;

    ChatViewEvent m_OnCreateRenderer;
    ChatViewtLua m_OnUpdateRendererLua;
    ChatViewtLua m_OnRecycleRendererLua;
    ChatViewtLua m_OnRemoveRendererLua;
    Ref<NodeQueue> m_ListItems = New<NodeQueue>();
    Ref<Engine::Map<int, Ref<NodeQueue>>> m_RecyclePool = New<Engine::Map<int, Ref<NodeQueue>>>();
    int loadingCount = 0;
    float contentSizeY = 0;
    bool scrolling = false;
    mutable Ref<XScrollRect> m_scrollRect;
    Ref<Engine::Map<int, Ref<Engine::SceneObject>>> m_templateObjDic =
        New<Engine::Map<int, Ref<Engine::SceneObject>>>();
    Ref<Engine::List<XChatInsertData>> m_insertOrder = New<Engine::List<XChatInsertData>>();
    Ref<Engine::Map<int, Ref<XChatRecycleData>>> m_chatRecycleList = New<Engine::Map<int, Ref<XChatRecycleData>>>();
    mutable Ref<Engine::Transform> m_rectTransform;
};

} // namespace XGUI
