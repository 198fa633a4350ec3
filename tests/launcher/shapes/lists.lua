-- List views and scroll rects.
local function on(component)
    return function() return Host.Engine.SceneObject("List"):AddComponent(component) end
end
local function renderer() return Host.XGUI.ListViewCore.ListItemRenderer() end
return {
    { class = "Host.XGUI.XScrollRect", member = "ScrollToTop", shape = "method", make = on(Host.XGUI.XScrollRect), args = { 0 } },
    { class = "Host.XGUI.XScrollRect", member = "isOutOfScroll", shape = "read-only", make = on(Host.XGUI.XScrollRect) },
    { class = "Host.XGUI.ListViewCore.ListItemRenderer", member = "offset", shape = "property", make = renderer,
      value = Host.Engine.Vector2(3, 4) },
    { class = "Host.XGUI.ListViewCore.ListItemRenderer", member = "index", shape = "read-only", make = renderer },
    { class = "Host.XGUI.XListView", member = "onUpdateRendererLua", shape = "event", make = on(Host.XGUI.XListView) },
    { class = "Host.XGUI.XListView", member = "GloablFrameCreateCount", shape = "static property" },
}
