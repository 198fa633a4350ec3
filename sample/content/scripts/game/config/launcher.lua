-- Runs before the content update, from the scripts that the device already has. It cannot require any other script.

Host.Launcher.progressTextVisible = true
