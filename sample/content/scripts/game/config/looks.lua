-- What characters can wear and hold. The server passes a look on as a text, such as "knight+sword".

local looks = {
    outfits = {"ranger", "knight", "mage", "farmer"},
    weapons = {"sword", "staff"},
}

local function indexOf(names, wanted)
    for index, name in ipairs(names) do
        if name == wanted then return index end
    end
end

-- The text comes from other players, so a name that is not listed gives way to the first one.
function looks.decode(text)
    local outfit, weapon = text:match("^(%a+)%+(%a+)$")
    return {
        outfit = looks.outfits[indexOf(looks.outfits, outfit) or 1],
        weapon = looks.weapons[indexOf(looks.weapons, weapon) or 1],
    }
end

function looks.encode(look) return look.outfit .. "+" .. look.weapon end

function looks.after(names, name) return names[indexOf(names, name) % #names + 1] end

return looks
