-- Puts views on the screen. A view is a class with a `template` name, whose constructor gets the template's copy.

local Assets = Host.AssetManagement.AssetUtility

local views = {}
local layer

function views.init()
    local root = Host.XGUIManager.Instance
    layer = root:LuaInitLayer(0, "Views", 0).transform
    root:Clearunnecessary()
end

-- `onOpen` gets the view once its template has loaded.
function views.open(View, onOpen)
    Assets.LoadAsset(View.template, Host.Engine.SceneObject).onComplete:Add(function(load)
        if load.Error ~= "" then
            local Alert = Host.DefaultAlertGUI
            Alert.Open("", View.template .. ": " .. load.Error, "", "", Alert.ButtonOpt.Sure)
            return print_err(load.Error)
        end
        local view = View(load:Instantiate(layer))
        if onOpen then onOpen(view) end
    end)
end

return views
