-- Shows one view at a time. A view is a class with a `template` name. The objects that the template's XView lists are
-- its fields by the time that `open` is called; `close` is optional.

local Assets = Host.AssetManagement.AssetUtility

local views = {}
local viewLayer

function views.init()
    local root = Host.XGUIManager.Instance
    views.plateLayer = root:LuaInitLayer(0, "Plates", 0).transform
    views.textLayer = root:LuaInitLayer(1, "FloatingTexts", 5).transform
    viewLayer = root:LuaInitLayer(2, "Views", 10).transform
    root:Clearunnecessary()
end

function views.close()
    local view = views.current
    if not view then return end
    views.current = nil
    if view.close then view:close() end
    Assets.DestroyAsset(view.object, 0)
end

-- The view replaces the present one once its template has loaded, and then goes to `onShown`.
function views.show(View, onShown)
    Assets.LoadAsset(View.template, Host.Engine.SceneObject).onComplete:Add(function(load)
        if load.Error ~= "" then
            local Alert = Host.DefaultAlertGUI
            Alert.Open("", View.template .. ": " .. load.Error, "", "", Alert.ButtonOpt.Sure)
            return print_err(load.Error)
        end
        views.close()
        local view = View()
        view.object = load:Instantiate(viewLayer)
        view.object:GetComponent(Host.XGUI.XView):InitInject(view)
        view:open()
        views.current = view
        onShown(view)
    end)
end

return views
