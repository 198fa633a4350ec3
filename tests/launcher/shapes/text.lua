-- Rich text, inline emoji and links, and the word filter.
local function on(component)
    return function() return Host.Engine.SceneObject("Text"):AddComponent(component) end
end
return {
    { class = "Host.XGUI.LRichText", member = "reloadData", shape = "method", make = on(Host.XGUI.LRichText) },
    { class = "Host.XGUI.LRichText", member = "text", shape = "property", make = on(Host.XGUI.LRichText), value = "<lab txt=\"hi\" />" },
    { class = "Host.XGUI.LRichText", member = "realLineWidth", shape = "read-only", make = on(Host.XGUI.LRichText) },
    { class = "Host.XGUI.LRichText", member = "rectTransform", shape = "read-only", make = on(Host.XGUI.LRichText) },
    { class = "Host.XGUI.EmojiText.XInlineText", member = "cachedUnderlineTextGenerator", shape = "read-only",
      make = on(Host.XGUI.EmojiText.XInlineText) },
    { class = "Host.XGUI.EmojiText.XInlineText", member = "OnHrefClick", shape = "event", make = on(Host.XGUI.EmojiText.XInlineText) },
    { class = "Host.SensitiveLibrary", member = "GetSensitivelibrary", shape = "static method" },
    { class = "Host.ShieldWordTrie", member = "c_sensitive", shape = "static property", value = false },
}
