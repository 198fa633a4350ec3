#pragma once

#include "engine/base/Event.h"
#include "engine/base/Quaternion.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace Engine {
class CharacterController;
class NavigationPath;
class SceneObject;
} // namespace Engine

namespace RUdar::Scene {

/// Moves and turns one map-fight entity: steered by keyboard or joystick through a character controller, along path
/// points, along navigation paths, or after the position samples that the game server sends for other entities and
/// for the local player. Every way keeps the entity on the floor and turns it smoothly towards where it goes.
class EtMoveAgent : public Engine::Counted {
public:
    using Vector3 = Engine::Vector3;

    enum class MoveMode {
        NONE = 1,
        VS_KEYBOARD = 2,
        FIND_NAV = 3,
        FIND_NAV_FIGHT = 4,
        PATH_POINT = 5,
        SYNC_POINT_Other = 6,
        SYNC_POINT_PLAYER = 7,
        SYNC_POINT_PLAYER_Final = 8,
    };

    /// In mode 6, report progress through OnUpdateMove.
    bool monsterMoveCallLua = false;
    /// The last step met no floor or a side collision.
    bool m_mapEdge = false;
    /// Units per second; a write here changes the speed at once, one through MoveSpeed smoothly.
    float m_moveSpeed = 7;
    int entityType = -1;
    Engine::Callback<void()> OnBeginMove;
    Engine::Callback<void()> OnEndMove;
    /// On even frames while moving; true for keyboard steering.
    Engine::Callback<void(bool isvkMove)> OnUpdateMove;

    EtMoveAgent(const Ref<Engine::SceneObject>& sceneObject);

    /// Reads the current speed, writes the speed that it approaches while moving.
    PROPERTY float MoveSpeed() const { return m_moveSpeed; }
    void set_MoveSpeed(float speed) { targetmSpeed = speed; }
    /// While set, the agent neither moves nor turns.
    PROPERTY bool LockMove() const { return m_lockMove; }
    void set_LockMove(bool locked) { m_lockMove = locked; }
    bool lockRotate() const { return m_lockRotate; }
    void set_lockRotate(bool locked) { m_lockRotate = locked; }
    PROPERTY bool IsMoveing() const { return m_isMoveing; }
    MoveMode mode() const { return m_mode; }
    /// Where the current request leads.
    Vector3 ctargetPos() const { return mtargetPos; }
    void set_ctargetPos(Vector3 position) { mtargetPos = position; }
    /// The queued points.
    PROPERTY std::vector<Vector3> PointPath() const { return m_syncList; }
    PROPERTY std::vector<Vector3> SyncList() const { return m_syncList; }
    PROPERTY Ref<Engine::CharacterController> CharacterCtrlAgent() const { return m_navAgent; }
    Ref<Engine::CharacterController> characterCtrl() const { return m_navAgent; }
    /// The camera that steering follows; the main camera while this one is missing or inactive.
    PROPERTY Ref<Engine::Transform> CameraTransform() const { return m_cameraTransform; }
    void set_CameraTransform(const Ref<Engine::Transform>& camera) { m_cameraTransform = camera; }
    PROPERTY float LerpSpeed() const { return m_LerpSpeed; }
    PROPERTY int PrePosNum() const { return m_PrePosNum; }

    /// Steering input; zero ends the movement.
    void VSKeyBoardMove(float h, float v);
    /// The input on the ground plane as the camera sees it.
    Vector3 ConverstDirection(float h, float v);
    void PathPointMove(const std::vector<Vector3>& points);
    void PathPointMove(float x, float y, float z);
    /// A server sample; every call fires OnBeginMove.
    void SyncPointMove(float x, float y, float z, float dx, float dy, float dz, bool isPlayer, bool isFinal);
    /// A local-player sample, which replaces whatever was queued.
    void SyncPlayerPointMove(float x, float y, float z, float dx, float dy, float dz);
    void SyncPlayerPointMoveFainel(float x, float y, float z, float dx, float dy, float dz);
    /// A sample of another entity, queued behind the others.
    void OtherPointMove(float x, float y, float z);
    /// A navigation path for fights; a target off the mesh is walked to straight. False when nothing moves.
    bool FightNavMove(float x, float y, float z);
    /// A navigation path, to the nearest point of the mesh within 50 units when the target is off it.
    void NavFindMove(float x, float y, float z);
    void NavFindMove(const Ref<Engine::NavigationPath>& path);
    /// Moves the character controller by the offset, with collision; nothing without one.
    void NavMoveOffset(float x, float y, float z);

    void FaceToTarget(float x, float y, float z, float speed);
    void FaceToDir(float x, float y, float z, float speed);
    /// A turn to y degrees about the vertical.
    void FaceToY(float y, float speed);
    /// Ends a running turn at its goal.
    void RotateFinish();

    void Stop(bool callLua);
    /// Ends the movement; the queues stay.
    void MoveFinish(bool callLua);
    /// Glides on, slowing down by the factor, once the movement has ended.
    void StartSlowDown(float factor);
    void StopSlowDown();
    void ResetMove();
    /// ResetMove, destroys the agent's controller and forgets the callbacks.
    void Reset();
    /// Reset, and lets go of the entity.
    void Clean();
    /// The entity's controller, made like the body's when that has one.
    Ref<Engine::CharacterController> CreatCharacterCtrl(const Ref<Engine::SceneObject>& bodyObject);
    void SetXSpeed(float val) { XSpeedOffset = val; }
    bool IsFtStoping() const;
    float TargetPos(OUT float& y, OUT float& z) const;
    float TargetDir(OUT float& y, OUT float& z) const;

    /// One frame; only deltaTime is used.
    void Update(float deltaTime, float time);

private:
    void Begin();
    void EndMove();
    void Turn(float deltaTime);
    void StartTurn(const Vector3& direction, float speed);
    void SetGoal(const Engine::Quaternion& goal);
    /// The entity has been turned to the goal and not turned since.
    bool IsSettled(const Engine::Quaternion& current) const;
    void StepMode(float deltaTime);
    void KeyboardStep(float deltaTime);
    void PathPointStep(float deltaTime);
    bool SampleStep(float deltaTime);
    void Forecast();
    void GlideStep(float deltaTime);
    void DropFirst(bool withDirection);
    void Report(bool isvkMove) const;
    void FollowCorners(const Engine::NavigationPath& path);
    Vector3 position() const;

    Ref<Engine::Transform> transform;
    Ref<Engine::SceneObject> sceneObject;
    Ref<Engine::CharacterController> m_navAgent;
    Ref<Engine::Transform> m_cameraTransform;
    Ref<Engine::NavigationPath> ftpath;
    Ref<Engine::NavigationPath> nvpath;
    bool m_lockMove = false;
    bool m_lockRotate = false;
    bool m_isTurning = false;
    bool m_isMoveing = false;
    bool m_checkSlowDown = false;
    float m_rotaSpeed = 10;
    float m_slowDownspeed = 0;
    float m_slowDownFactor = 5;
    float targetmSpeed = 0;
    float XSpeedOffset = 0;
    float m_LerpSpeed = 0;
    int m_PrePosNum = 0;
    MoveMode m_mode = MoveMode::NONE;
    Vector3 m_faceTarget;
    Engine::Quaternion m_faceTarQua{0, 0, 0, 0};
    float m_GoalYaw = 0;
    /// `m_faceTarQua` looks along `m_faceTarget`.
    bool m_GoalFromDirection = false;
    bool m_Settled = false;
    Engine::Quaternion m_SettledRotation;
    Vector3 mtargetPos;
    Vector3 ssVector3{1, 0, 1};
    Vector3 m_moveDirction;
    Vector3 lastDir;
    std::vector<Vector3> m_syncList;
    std::vector<Vector3> m_synDirList;
};

} // namespace RUdar::Scene
