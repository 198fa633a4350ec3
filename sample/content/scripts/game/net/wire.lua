-- The room's compound fields. On the wire z is up; the scripts see only the client's axes, where y is.

local Vector3 = Host.Engine.Vector3
local Wire = Host.Network.LuaSerialization

local wire = {}

function wire.writePoint(point)
    Wire.WriteFloat(point.x)
    Wire.WriteFloat(point.z)
    Wire.WriteFloat(point.y)
end

function wire.readPoint()
    local x, z, y = Wire.ReadFloat(), Wire.ReadFloat(), Wire.ReadFloat()
    return Vector3(x, y, z)
end

function wire.readPoints()
    local points = {}
    for index = 1, Wire.ReadSize() do points[index] = wire.readPoint() end
    return points
end

return wire
