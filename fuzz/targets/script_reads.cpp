// The record that a handler reads as scripts read it: a Lua table of reads (strings, sizes, numbers, arrays of them)
// run over the receive stream in one runtime made once. The first byte gives the number of reads, the next bytes pick
// them and the rest is the record. A read that leaves the record raises a Lua error, and nothing else.

#include "engine/lua/LuaRuntime.h"
#include "fuzz/FuzzSupport.h"
#include "network/LuaSerialization.h"

#include <array>

using namespace Engine;

namespace {

constexpr std::array<const char*, 10> kReads = {"String", "Byte", "Size", "Bool",   "Short",
                                                "UShort", "Int",  "Long", "Double", "Float"};

/// An array read is a size, then that many of its kind, as a handler's loop reads them.
constexpr std::string_view kHandler = R"(
    local S = Host.Network.LuaSerialization
    local function Read(kind)
        local value = S["Read" .. kind]()
        if kind == "String" then assert(utf8.len(value)) end
        return value
    end
    return function(reads)
        local values = {}
        for index, read in ipairs(reads) do
            if type(read) == "table" then
                local items = {}
                for item = 1, S.ReadSize() do items[item] = Read(read[1]) end
                values[index] = items
            else
                values[index] = Read(read)
            end
        end
        return S.ReadPos()
    end
)";

struct Script {
    Ref<LuaRuntime> lua = New<LuaRuntime>();
    Ref<LuaFunction> handler = lua->Run<Ref<LuaFunction>>(kHandler, "handler");
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    static const Script script;
    if (size == 0) return 0;
    const size_t count = std::min<size_t>(data[0] % 32, size - 1);
    const Ref<LuaTable> reads = script.lua->NewTable();
    for (size_t index = 0; index < count; ++index) {
        const uint8_t pick = data[1 + index];
        const char* kind = kReads[pick % kReads.size()];
        if (pick / kReads.size() % 2 == 0) {
            reads->Set(int(index + 1), kind);
        } else {
            const Ref<LuaTable> array = script.lua->NewTable();
            array->Set(1, kind);
            reads->Set(int(index + 1), array);
        }
    }

    const ByteView record(data + 1 + count, size - 1 - count);
    const auto stream = New<Network::ByteStream>(int(record.size()));
    stream->WriteBytes(record, 0, uint32_t(record.size()));
    Network::LuaSerialization::set_s_ReveiverByteStream(stream);
    try {
        if (script.handler->Call<int>(reads) > int(record.size())) __builtin_trap();
    } catch (const ScriptError&) {
    }
    return 0;
}
