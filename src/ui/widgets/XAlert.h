#pragma once

#include "ui/views/XView.h"

#include <deque>
#include <optional>

namespace Engine {
class CanvasGroup;
class Outline;
class Shadow;
} // namespace Engine

class GradientEffect;

namespace XGUI {

class XImage;
class XImageSequence;
class XMeshText;

/// A column of short floating messages: each shows as an item at slot 0, rises, pushes the older ones up and fades out
/// after a hold. A backlog makes the column rise faster. Items are pooled and parked off screen between uses. The item
/// template has a "Text" child and may have "item/backBoder", "item/icon" and "item/imageSequence" images.
class XAlert : public XView {
public:
    struct AlertData {
        std::string content;
        /// 0 for a message without an icon.
        int itemCode = 0;
        /// Whether the icon is an animated frame sequence.
        bool sequence = false;
    };

    /// Sprite base names for an item code; `iconSequence` is not used by the column.
    struct ImageName {
        std::string icon;
        std::string backBoder;
        std::string iconSequence;
    };

    /// The script global "ItemCodeToImage", which returns a table with those fields.
    using ItemCodeToImage = Engine::Callback<ImageName(int itemCode)>;
    using AlertCloseEventLua = Engine::Event<void()>;

    /// One item on screen or in the pool. A part whose child or component is missing is none.
    class AlertRenderer : public Engine::Counted {
    public:
        int instanceID() const { return m_InstanceID; }
        Ref<Engine::SceneObject> sceneObject() const { return m_SceneObject; }
        Ref<Engine::Transform> transform() const { return m_Transform; }
        Ref<Engine::CanvasGroup> canvasGroup() const { return m_canvasGroup; }
        void set_canvasGroup(const Ref<Engine::CanvasGroup>& group) { m_canvasGroup = group; }
        Ref<XMeshText> label() const { return m_label; }
        void set_label(const Ref<XMeshText>& label) { m_label = label; }
        Engine::Vector2 offset() const { return m_offset; }
        void set_offset(Engine::Vector2 offset) { m_offset = offset; }
        Ref<GradientEffect> effectColor() const { return m_effectColor; }
        void set_effectColor(const Ref<GradientEffect>& effect) { m_effectColor = effect; }
        Ref<Engine::Outline> outLine() const { return m_outLine; }
        void set_outLine(const Ref<Engine::Outline>& outline) { m_outLine = outline; }
        Ref<Engine::Shadow> shadow() const { return m_shadow; }
        void set_shadow(const Ref<Engine::Shadow>& shadow) { m_shadow = shadow; }
        Ref<XImage> BackBoder() const { return m_backBoder; }
        void set_BackBoder(const Ref<XImage>& image) { m_backBoder = image; }
        Ref<XImage> Icon() const { return m_icon; }
        void set_Icon(const Ref<XImage>& image) { m_icon = image; }
        Ref<XImageSequence> IconSequence() const { return m_sequence; }
        void set_IconSequence(const Ref<XImageSequence>& sequence) { m_sequence = sequence; }

        /// Binds the renderer to an item object and looks its parts up.
        void SetData(const Ref<Engine::SceneObject>& sceneObject);
        /// Destroys the item's object and stops its fades.
        void Destroy();

    private:
        int m_InstanceID = 0;
        Ref<Engine::SceneObject> m_SceneObject;
        Ref<Engine::Transform> m_Transform;
        Ref<Engine::CanvasGroup> m_canvasGroup;
        Ref<XMeshText> m_label;
        Engine::Vector2 m_offset;
        Ref<GradientEffect> m_effectColor;
        Ref<Engine::Outline> m_outLine;
        Ref<Engine::Shadow> m_shadow;
        Ref<XImage> m_backBoder;
        Ref<XImage> m_icon;
        Ref<XImageSequence> m_sequence;
    };

    /// Queues a message and shows it when the column allows. With `checkClick`, a message within 0.2 s of the last
    /// such one that was accepted is dropped.
    void ShowAlert(const std::string& context, bool checkClick = false, int itemCode = 0, bool sequence = false);
    /// Stops the column without its close event and forgets the waiting messages; items on screen keep their fades.
    void StopAnim();

    /// Fired when the column goes quiet, 2 s after the last message shown.
    AlertCloseEventLua& onCloseFunLua() { return m_OnCloseFunLua; }
    float DelayTime() const { return m_DelayTime; }
    void set_DelayTime(float seconds) { m_DelayTime = seconds; }
    float Space() const { return m_Space; }
    void set_Space(float space) { m_Space = space; }
    /// The slots are built once, when the column is created.
    int VisibleNum() const { return m_VisibleNum; }
    void set_VisibleNum(int count) { m_VisibleNum = count; }

    /// Shows the oldest waiting message, unless the newest item has not yet risen past slot 1.
    virtual void checkShow();
    void makeAlert(const Ref<AlertRenderer>& render, const AlertData& alertData);
    /// An item from the pool or a new one, already in the column.
    void CreateAlertItem(OUT Ref<AlertRenderer>& tempRender);
    /// Takes an item of the column off the screen, into the pool.
    void Recycle(const Ref<AlertRenderer>& tempRender);

    void OnDestroy() override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

    /// Of slot `index`, kept within the slots there are.
    Engine::Vector3 Slot(int index) const;
    /// Starts the wait for the close event again.
    void RestartClose();
    /// Takes the fades of every item, on screen or pooled, off their canvas groups.
    void KillItemFades();

    STORED Ref<Engine::SceneObject> m_Template;
    STORED Ref<Engine::Transform> m_itemMask;
    STORED int m_StopPos = 2;
    STORED int m_ExitPos = 3;
    STORED Engine::Vector3 m_StartPos;
    STORED Engine::Vector3 m_OffsetPos;
    STORED float m_Space = 48;
    STORED float m_FastSpeed = 450;
    STORED int m_FastCount = 21;
    STORED float m_MediumSpeed = 300;
    STORED int m_MediumCount = 11;
    STORED float m_SlowSpeed = 190;
    STORED int m_SlowCount = 5;
    STORED float m_DefaultSpeed = 130;
    STORED int m_VisibleNum = 4;

    float appendY = 0;
    std::vector<Engine::Vector3> posList;
    std::vector<Ref<AlertRenderer>> m_ListItems;
    std::optional<std::deque<Ref<AlertRenderer>>> m_RecyclePool;
    float m_FadeTime = 0.2f;
    float m_DelayTime = 1.6f;
    float m_FadeOutTime = 0.2f;
    bool m_IsUpdate = false;
    float m_CurSpeed = 130;
    bool m_IsAnimLock = false;

private:
    Engine::Routine CanPush();
    Engine::Routine DelayClose();
    void UpdateSpeed();
    void MoveItems();

    ItemCodeToImage CodeToImage;
    std::optional<std::deque<AlertData>> m_MsgQueue;
    AlertCloseEventLua m_OnCloseFunLua;
    bool m_IsCanPushMsg = true;
    Engine::RoutineHandle closeRoutine;
    Engine::RoutineHandle canPushRoutine;
};

} // namespace XGUI
