-- Asks for an account name, and hands it to `onLogIn`.

local texts = require "game.texts"

local LoginView = class("LoginView")
LoginView.template = "GUI_Login_View.prefab"

function LoginView:open()
    self.enter.onClick:Add(function() self:submit() end)
end

function LoginView:reset(account, failure)
    self.account.text = account or ""
    self.status.text = failure and texts.failed:format(failure) or ""
end

function LoginView:submit()
    if self.account.text == "" then
        self.status.text = texts.enterAccount
        return
    end
    self.status.text, self.enter.interactable = texts.connecting, false
    self.onLogIn(self.account.text)
end

return LoginView
