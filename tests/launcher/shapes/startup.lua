-- Start-up: the configuration, the content update, the code patch and the script host.
return {
    { class = "Host.Bootstrap", member = "get_arch_abi", shape = "static method" },
    { class = "Host.XConfig", member = "c_Path", shape = "static read-only" },
    { class = "Host.XConfig", member = "isDllUpdate", shape = "read-only", make = function() return Host.XConfig() end },
    { class = "Host.XConfig", member = "isEditorModel", shape = "property", make = function() return Host.XConfig() end, value = true },
    { class = "Host.LuaEnvironment", member = "Instance", shape = "static read-only" },
}
