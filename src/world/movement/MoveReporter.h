#pragma once

#include "world/movement/MoverPart.h"

#include <span>

namespace BigWorld {

/// Writes an entity's "IMap" messages to the game server. Arguments are in client axes; on the wire z is up.
/// "move" and "saveDirection" are refused, with an error in the log, for all but the local player.
class MoveReporter : public MoverPart {
public:
    using MoverPart::MoverPart;

    /// A "move" of three points has one of these as its first x, then a point that depends on it, then the position.
    static constexpr float MOVE_SERVER_TAG_BEGIN_HV = -9999;
    static constexpr float MOVE_SERVER_TAG_END_HV = -9998;
    static constexpr float MOVE_SERVER_TAG_POS_NEXT = -9979;
    static constexpr float MOVE_SERVER_TAG_POS_IMMEDIATE = -9988;
    static constexpr float MOVE_SERVER_TAG_POS_IMMEDIATE_EX = -9959;
    static constexpr float JUMP_SERVER_TAG_DIR_CURRENT = -9969;

    /// Seconds between reports while steering on the ground, and in the other modes. 0 sends nothing by itself.
    float moveSendInterval = 0;
    float moveSendPathInterval = 0;

    void Move_SendPos2Server(float x, float y, float z);
    void Move_SendPos2Server(std::span<const Engine::Vector3> posList);
    void Move_SendCurPos2Server(bool isLocal = true);
    /// Steering, or its end, with the target rotation.
    void Move_SendCurDirAndPos2Server(bool isStop = false);
    /// The entity was placed; with `syncDir` its yaw follows.
    void Move_SendCurDirAndPos2ServerImmediate(bool syncDir = false);
    void Move_SendCurDirAndPos2ServerImmediateEX(bool syncDir = false);
    /// The first queued point; as "entityMove" for others than the local player.
    void Move_SendNextPathPoint2Server();
    /// The same with the last queued point, after which the queue is emptied.
    void Move_SendNextPathPointSync2Server();
    void Move_SendDirction2Server();
    void Move_SendPos2ServerOtherEntity(std::span<const Engine::Vector3> posList);
    void Jump_SendPos2Server(const GMEntity::SJumpInfo& info);
    void Jump_SendCurDir2Server(Engine::Vector3 dir);

    /// The periodic report of a move; a forced one goes out at once.
    HOST_ONLY void Move_UpdateSyncToServer(float deltaTime, bool force = false, bool isStop = false);
    HOST_ONLY void Move_UpdateSyncToServerEntity(float deltaTime);

    /// These three send only for the local player: a new phase of a free jump or the start of a curve's step, a
    /// steered jump's direction, and the flight. The last two keep their distance from the jump message before.
    HOST_ONLY static constexpr int kCurveJumpType = 101;
    HOST_ONLY void SendMsgToServer(int jumpType);
    HOST_ONLY void SendJumpDirection();
    HOST_ONLY void RollSendToServer();

private:
    void SendTagged(const Engine::Vector3& tag, const Engine::Vector3& data);
    void SendPathPoint(Engine::Vector3 point);
    void SendPlacement(float tag, bool syncDir);
    bool IsLocalAtOrigin() const;
    void ComplainOfOrigin(std::string_view text) const;
    bool TakeJumpTurn(float secondsBetween);
    void DescribeFlight();
    void DescribeCurve();

    float m_Move_LastSendTime = 0;
    /// The unscaled time of the last jump message.
    float m_SynTime = 0;
    /// The server gets the last value of every field that a message does not set.
    GMEntity::SJumpInfo m_SJumpInfo;
};

} // namespace BigWorld
