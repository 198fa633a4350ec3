-- The asset system: loads, the cache, downloads and their queues.
local Assets = Host.AssetManagement
local function manager() return Assets.AssetManager.Instance end
local function queue()
    local queue = Assets.BackgroundDownloadQueue.Instance
    queue:SetFiles({})
    return queue
end
local function downloader() return Assets.AssetFileThreadDownloader() end

return {
    { class = "Host.AssetManagement.AssetUtility", member = "Contains", shape = "static method", args = { "hero_tpose.prefab" } },
    { class = "Host.AssetManagement.AssetManager", member = "LogEnabled", shape = "static property", value = false },
    { class = "Host.AssetManagement.AssetManager", member = "Instance", shape = "static read-only" },
    { class = "Host.AssetManagement.AssetManager", member = "unloadBundleCount", shape = "property", make = manager, value = 2 },
    { class = "Host.AssetManagement.AssetManager", member = "AssetLoaderOptions", shape = "read-only", make = manager },
    { class = "Host.AssetManagement.AssetManager", member = "gcBeforeAction", shape = "event", make = manager },
    { class = "Host.AssetManagement.AssetDownloadManager", member = "SortQueueHandle", shape = "method",
      make = function() return Assets.AssetDownloadManager.Instance end },

    { class = "Host.AssetManagement.BackgroundDownloadQueue", member = "currentDownloadTag", shape = "property", make = queue, value = 3 },
    { class = "Host.AssetManagement.BackgroundDownloadQueue", member = "totalNeedDownload", shape = "property", make = queue },
    { class = "Host.AssetManagement.BackgroundDownloadQueue", member = "allGroups", shape = "property", make = queue },
    { class = "Host.AssetManagement.BackgroundDownloadQueue", member = "currentDownloadStr", shape = "property", make = queue, value = "a,b" },
    { class = "Host.AssetManagement.BackgroundDownloadQueue", member = "GetSignalProgress", shape = "method", make = queue },
    { class = "Host.AssetManagement.AssetFileThreadDownloader", member = "progress", shape = "property", make = downloader, value = 0.5 },
}
