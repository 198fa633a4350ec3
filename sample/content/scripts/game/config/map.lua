-- The one map. Its places are listed in the art's README.

return {
    scene = "Valley.scene",
    music = "valley_theme.wav",
    spawn = Host.Engine.Vector3(60, 10, 34),
    view = {yaw = 0, pitch = 20, distance = 10},
}
