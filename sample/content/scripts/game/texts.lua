-- What the game says: by name for the scripts, and by number for widgets that carry a language id.

return {
    loading = "正在加载 Loading",
    enterAccount = "请输入账号 Enter any name",
    connecting = "正在连接 Connecting",
    failed = "<color=#FF9C8C>%s</color>",
    sceneFailed = "场景加载失败 The scene did not load",
    connectionLost = "连接已断开，正在重新连接……\nThe connection was lost. Reconnecting...",
    giveUp = "退出 Leave",
    valley = "风车谷 Windmill Valley",
    population = "%d 人在线 online",
    weathers = {clear = "晴 Clear", rain = "雨 Rain", snow = "雪 Snow", dusk = "黄昏 Dusk"},
    qualities = {low = "低 Low", middle = "中 Medium", high = "高 High"},
}
