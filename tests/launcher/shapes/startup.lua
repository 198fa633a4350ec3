-- Start-up: the configuration, the content update, the code patch and the script host.
return {
    { class = "Host.Bootstrap", member = "get_arch_abi", shape = "static method" },
    { class = "Host.XConfig", member = "c_Path", shape = "static read-only" },
    { class = "Host.XConfig", member = "isDllUpdate", shape = "read-only", make = function() return Host.XConfig() end },
    { class = "Host.XConfig", member = "isEditorModel", shape = "property", make = function() return Host.XConfig() end, value = true },
    { class = "Host.LuaEnvironment", member = "Instance", shape = "static read-only" },
    { class = "Host.XVersionFile", member = "p_files_md5", shape = "property", make = function() return Host.XVersionFile() end, value = "0123" },
    { class = "Host.XVersionFile", member = "ToJson", shape = "method", make = function() return Host.XVersionFile() end },
    { class = "Host.DefaultAlertGUI", member = "onClick", shape = "event",
      make = function() return Host.Engine.SceneObject("Alert"):AddComponent(Host.DefaultAlertGUI) end },
    { class = "Host.LuaEnvironment", member = "onSyncScriptLoad", shape = "event" },
    { class = "Host.UpdateUtility", member = "GetVersionStrInfo", shape = "static method", args = { Host.XVersionFile() } },
}
