-- Asks for an account name and logs in with it.

local Engine = Host.Engine
local session = require "game.session"
local texts = require "game.texts"

local LoginView = class("LoginView")
LoginView.template = "GUI_Login_View.prefab"

function LoginView:ctor(object)
    object.name = "Login"
    local root = object.transform
    self.account = root:FindComponent(Engine.InputField, "Panel/Account")
    self.enter = root:FindComponent(Engine.Button, "Panel/Enter")
    self.status = root:FindComponent(Engine.Text, "Panel/Status")
    self.enter.onClick:Add(function() self:logIn() end)
end

function LoginView:logIn()
    local account = self.account.text
    if account == "" then
        self.status.text = texts.enterAccount
        return
    end
    self.status.text, self.enter.interactable = texts.connecting, false
    session.login(account, function(failure)
        self.status.text = failure and texts.loginFailed:format(failure) or texts.welcome:format(account)
        self.enter.interactable = true
    end)
end

return LoginView
