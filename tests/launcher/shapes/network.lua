-- The game-server connections, message fields and the byte stream.
local Network = Host.Network
local function stream() return Network.ByteStream() end
local function manager() return Network.NetworkManager.Instance end
return {
    { class = "Host.Network.ByteStream", member = "WriteInt8", shape = "method", make = stream, args = { 7 } },
    { class = "Host.Network.ByteStream", member = "readpos", shape = "property", make = stream, value = 0 },
    { class = "Host.Network.ByteStream", member = "buffer", shape = "read-only", make = stream },
    { class = "Host.Network.ByteStream", member = "BUFFER_MAX", shape = "static read-only" },
    { class = "Host.Network.LuaSerialization", member = "Resert", shape = "static method" },
    { class = "Host.Network.LuaSerialization", member = "s_ReveiverByteStream", shape = "static property", value = Network.ByteStream() },
    { class = "Host.Network.NetworkManager", member = "onMessageInvoke", shape = "event", make = manager },
    { class = "Host.Network.NetworkManager", member = "activeNetworkInterface", shape = "read-only", make = manager },
    { class = "Host.Network.NetworkManager", member = "IsConnecting", shape = "method", make = manager },
    { class = "Host.Network.NetworkManager", member = "waitingCallbacks", shape = "read-only", make = manager },
}
