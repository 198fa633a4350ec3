-- What the game says: by name for the scripts, and by number for widgets that carry a language id.

return {
    loading = "正在加载游戏",
    enterAccount = "请输入账号",
    connecting = "正在连接服务器……",
    loginFailed = "<color=#FF9C8C>登录失败：%s</color>",
    welcome = "欢迎，%s！",
}
