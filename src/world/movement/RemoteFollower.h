#pragma once

#include "world/movement/MoverPart.h"

namespace BigWorld {

/// Moves an entity by what the server reports of it. All arguments are in the server's axes, where z is up.
class RemoteFollower : public MoverPart {
public:
    using MoverPart::MoverPart;

    /// Dead reckoning stops when no report has come for this many seconds.
    static float moveTimeOut;

    /// Appends a point to pass through. The more points wait, the faster the entity goes.
    void Move_SyncSrvPoint(float x, float y, float z);
    /// Another player's Euler angles and position, from which the entity's place is predicted. With `isStop` it walks
    /// to that position, unless it is within 1 unit of it.
    void Move_SyncSrvPointTagPlayer(float dirx, float diry, float dirz, float x, float y, float z, bool isStop = false);
    /// The next path point and the present position on the server. The entity arrives when the server's does.
    void Move_SyncSrvNextPoint(float x, float y, float z, float cx, float cy, float cz);

    HOST_ONLY void Move_UpdateSyncPointTime();
    HOST_ONLY void Move_UpdateSyncTagPlayerTime(float deltaTime);
    HOST_ONLY void Move_UpdateSyncNextPoint(float deltaTime);

private:
    void TakeReport(MoveMode mode, const Engine::Vector3& first, const Engine::Vector3& second);
    /// The point at the height of the ground, unless the entity moves freely.
    Engine::Vector3 Standing(const Engine::Vector3& point, float ground) const;
    /// Drops the point that was reached. False, with a warning, when there is no ground to stand on.
    bool Arrive(const Engine::Vector3& point, float ground);

    /// How much of the way to the next path point is done.
    float m_TempMoveDis = 0;
};

} // namespace BigWorld
