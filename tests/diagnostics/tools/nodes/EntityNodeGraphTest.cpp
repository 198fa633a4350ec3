/*
 * Builds small behaviour trees in Lua, exports them as Lua files and checks both the text and the
 * table it loads into. Nodes are numbered depth first from the root, but a parent is written after
 * its children. The fixture points the script path at a scratch folder that does not exist yet, so
 * the folder's presence tells whether anything was exported.
 */
#include "engine/base/Files.h"
#include "script/LuaLoader.h"
#include "tests/support/LuaFixture.h"

using namespace Engine;

namespace {

class TreeExport : public Testing::LuaFixture {
public:
    // The path ends in a slash because file names are appended to it. Tree returns a root with two
    // children, whose first connection goes to the sleep node. The log text holds quotes, a
    // backslash and a line break, which must survive being written as a Lua string and loaded
    // again.
    TreeExport() {
        LuaLoader::set_LuaPath(scripts + "/");
        RunLua(R"(
            function Join(parent, child)
                parent:GetOutputPort("childIdxs"):Connect(child:GetInputPort("parentIdxs"))
            end
            function Tree(fileName)
                local graph = Host.EntityNodeGraph()
                graph.fileName = fileName
                local root = graph:AddNode(Host.RootNode())
                local a = Host.SleepNode(); a.time = 0.5
                local b = Host.LogNode(); b.log = 'say "hi"\\ \n'
                graph:AddNode(a); graph:AddNode(b)
                Join(root, a); Join(root, b)
                return graph, root, a, b
            end
        )");
    }

    // Takes the bare name without folder or extension, as the exporter reduces
    // "Assets/Trees/guard.asset" to "guard".
    std::string Exported(const std::string& name) {
        return Files::ReadText(scripts + "/game/modules/bigworld/config/bt/" + name + ".lua");
    }

    // Initialised before the constructor's body runs, which already uses it.
    std::string scripts = scratchFolder() / "scripts";
};

// The root becomes 1, the sleep node 2 and the log node 3, and guid ends at the last number given.
// Input and output hold these numbers, so they stay right whatever the order in the file.
TEST_F(TreeExport, WritesChildrenBeforeParentsInAFileThatLuaLoads) {
    RunLua(R"(
        local graph = Tree("Assets/Trees/guard.asset")
        graph:ExportLua()
        assert(graph.fileName == "guard" and graph.guid == 3)
        assert(graph.Outpath:sub(-#"config/bt/guard.lua") == "config/bt/guard.lua")
        local tab = dofile(graph.Outpath)
        assert(tab.nodes[1].nodeType == "RootNode" and #tab.nodes[1].input == 0)
        assert(tab.nodes[1].output[1] == 2 and tab.nodes[1].output[2] == 3 and #tab.nodes[1].output == 2)
        assert(tab.nodes[2].nodeType == "SleepNode" and tab.nodes[2].time == 0.5 and tab.nodes[2].input[1] == 1)
        assert(tab.nodes[3].log == 'say "hi"\\ \n', tab.nodes[3].log)
    )");
    const std::string text = Exported("guard");
    EXPECT_TRUE(text.starts_with("local tab = \n{\n\tnodes = \n\t{\n\t\t[2] = \n")) << text;
    // A node's type comes first, then its own fields, then input and output, with a comma after
    // the last entry as well.
    EXPECT_NE(text.find("\t\t[2] = \n\t\t{\n\t\t\tnodeType = \"SleepNode\",\n\t\t\ttime = 0.5,\n\t\t\tinput = {1},\n"
                        "\t\t\toutput = {},\n\t\t},\n\t\t[3] = "),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("\t\t},\n\t}\n}\nreturn tab\n")) << text;
    EXPECT_LT(text.find("[3] = "), text.find("[1] = "));
}

// The child c is reached through a first and becomes 3, so b gets 4. When b is visited, c is not
// written again: c names just 2 as its input, although the output of b still lists 3.
TEST_F(TreeExport, WritesASharedChildOnceWithItsFirstParent) {
    RunLua(R"(
        local graph, root, a, b = Tree("shared")
        local c = graph:AddNode(Host.NpcMoveNode())
        c.point = Host.Engine.Vector3(1, 0, 2.5)
        Join(a, c); Join(b, c)
        local empty = graph:AddNode(Host.LogNode())
        Join(root, empty)
        graph:ExportLua()
        local tab = dofile(graph.Outpath)
        -- Depth first: A 2, C 3, B 4, the empty log 5.
        assert(tab.nodes[3].nodeType == "NpcMoveNode" and #tab.nodes[3].input == 1 and tab.nodes[3].input[1] == 2)
        assert(tab.nodes[4].output[1] == 3)
        assert(tab.nodes[5].log == "")
    )");
    const std::string text = Exported("shared");
    EXPECT_NE(text.find("\t\t\tpoint = {1,0,2.5},\n"), std::string::npos) << text;
    // An empty string is written with single quotes, unlike other strings.
    EXPECT_NE(text.find("\t\t\tlog = '',\n"), std::string::npos) << text;
    // The first and last occurrence are the same, so the node is written once; the loaded table
    // above has shown that it is there.
    EXPECT_EQ(text.find("[3] = "), text.rfind("[3] = "));
}

// The second root is reported as an error. FileName falls back to "unknow" when no name was set.
TEST_F(TreeExport, WritesNothingWithoutExactlyOneRoot) {
    RunLua(R"(
        local graph = Tree("two")
        graph:AddNode(Host.RootNode())
        graph:ExportLua()
        local rootless = Host.EntityNodeGraph()
        rootless.fileName = "none"
        rootless:AddNode(Host.SleepNode())
        rootless:ExportLua()
        assert(Host.EntityNodeGraph().FileName == "unknow")
    )");
    EXPECT_TRUE(TakeError("不能有两个root"));
    // The constructor only named this folder, so it would exist only if an export had created it.
    EXPECT_FALSE(Files::FolderExists(scripts));
}

// The enumeration arrives as the number 2, and fields left alone keep their defaults of -1 and
// false. A tab becomes \009: Lua reads up to three decimal digits in such an escape, so the full
// three keep a digit that follows from joining it. Joining the root to itself raises an error.
TEST_F(TreeExport, ExportsEnumerationsAsNumbersAndReadsNoValueFromPorts) {
    RunLua(R"(
        local graph = Host.EntityNodeGraph()
        graph.fileName = "kinds"
        local root = graph:AddNode(Host.RootNode())
        local condition = graph:AddNode(Host.TriggerTaskConditionNode())
        condition.conditionType = Host.TriggerTaskConditionNode.ConditionType.TaskExisted
        local visible = graph:AddNode(Host.NpcVisibleNode())
        Join(root, condition); Join(condition, visible)
        assert(root:GetValue(root:GetOutputPort("childIdxs")) == nil)
        assert(root:GetInputPort("childIdxs") == nil)
        assert(not pcall(function() Join(root, root) end))
        graph:ExportLua()
        local tab = dofile(graph.Outpath)
        assert(tab.nodes[2].taskId == -1 and tab.nodes[2].conditionType == 2 and tab.nodes[3].visible == false)
        assert(Host.NodeDataFormat.stringFormat("a\tb") == '"a\\009b"')
        assert(Host.NodeDataFormat.stringFormat(2.5) == "2.5")
    )");
}

} // namespace
