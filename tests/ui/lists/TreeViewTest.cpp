/*
 * Checks a tree view that builds its rows from JSON text handed to SetData and names them by path,
 * so "0_1" is the second child of the first row. Clicking or selecting a parent opens its
 * children, which moves the rows below and resizes the content over the next frames. The cases
 * compare row offsets, open and selected flags and the reported selections. Only rows in view own
 * scene objects, so the data of a row and its object are checked apart. One case covers the node
 * that switches a row's look.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Testing;

namespace {

class TreeViews : public InterfaceFixture {
public:
    /// A tree view 300 x 200 with rows 100 x 20, as the global `tree`, whose selections are logged in `reports` by
    /// row key, such as "0+" and "0_1-".
    void ShowTree(const std::string& settings = "") {
        // The text in settings follows the templates array, so it must be empty or start with a
        // comma. The JSON holds just the row template; the ViewPort/Content that the scripts look
        // up is made by the tree itself.
        Show(R"({"rect": {"size": [300, 200]}, "components": {"XListTreeView": {"templates": [{"template": "Row"}])" +
             settings + R"(}}, "children": [
                {"name": "Row", "active": false, "rect": {"size": [100, 20]}, "components": {"XButton": {}},
                 "children": [{"name": "Text", "components": {"XMeshText": {}}}]}]})");
        // Selections are reported by object id, so onShowItem notes which key each object stands
        // for, and a later row on the same object replaces the entry. A report for an object never
        // shown would fail on the missing key. y works for rows without an object, but click needs
        // a live button, so the row must be in view. log empties the reports, so each check sees
        // only what came since the last one.
        RunLua(R"(
            tree = root:GetComponent(XGUI.XListTreeView)
            reports, keyOf = {}, {}
            tree.onShowItem = function(key) keyOf[tree:GetTreeItem(key).sceneObject.instanceId] = key end
            tree.onItemSelected = function(id, on) reports[#reports + 1] = keyOf[id] .. (on and "+" or "-") end
            function y(key) return tree:GetTreeItem(key).fPosition.y end
            function click(key)
                local row = tree:GetTreeItem(key)
                assert(row.button, key .. " has no button")
                row.button.onClick:Invoke()
            end
            function log() local text = table.concat(reports, " ") reports = {} return text end)");
    }
};

TEST_F(TreeViews, SelectingARowOpensItsChildrenAndPushesTheRestDown) {
    ShowTree();
    // Layers start at 1, and count numbers the rows depth first, closed ones included, so B is 4.
    // Closed, A and B take 2 * 20 = 40. Opening A puts its children at -20 and -40, moves B to -60
    // and makes the content 80 high. Closing A reports "0-" alone, although 0_1 is deselected with
    // it. Leaf clicks report at once; opening and closing needs the waits.
    PlayLua(R"(
        tree:SetData('{"title": "root", "list": [{"title": "A", "list": [{"title": "A0"}, {"title": "A1"}]},' ..
                     '{"title": "B"}]}')
        wait(3)
        local expected = {{"0", 1, 1}, {"0_0", 2, 2}, {"0_1", 2, 3}, {"1", 1, 4}}
        for _, row in ipairs(expected) do
            local info = tree:GetTreeItem(row[1]).info
            assert(info.layer == row[2] and info.count == row[3], row[1])
        end
        assert(tree:GetTreeItem("topTree").info.title == "root")
        assert(y("0") == 0 and y("1") == -20 and not tree:GetTreeItem("0_0").isOpen)
        local content = root:Find("ViewPort/Content")
        assert(content.sizeDelta.y == 40 and content:Find("Item-0"):Find("Text"):GetComponent(XGUI.XMeshText).text == "A")

        click("0")
        wait(3)
        assert(y("0") == 0 and y("0_0") == -20 and y("0_1") == -40 and y("1") == -60, y("1"))
        assert(content.sizeDelta.y == 80 and tree:GetTreeItem("0").isSelected and log() == "0+", table.concat(reports))

        click("0_0")
        click("0_1")
        assert(log() == "0_0+ 0_0- 0_1+", "a single choice deselects the first before it reports the second")
        click("0")
        wait(3)
        assert(log() == "0-" and not tree:GetTreeItem("0_1").isOpen and not tree:GetTreeItem("0_1").isSelected)
        assert(y("1") == -20 and content.sizeDelta.y == 40))");
}

TEST_F(TreeViews, ParentsDecideHowTheirChildrenAreSelected) {
    ShowTree();
    // Each flag sits on a parent and governs its children; multiple on the root lets all four top
    // rows stay open. That makes 4 + 6 = 10 rows of 20, just the 200 of the view, so every row can
    // be clicked. layerSele reaches across parents: choosing 3_0 drops 2_0. The same text keeps
    // the selection, while new text removes the keys it lacks. Text that does not parse raises an
    // error that names SetData and leaves the present rows alone.
    PlayLua(R"(
        local data = '{"multiple": true, "list": [{"multiple": true, "list": [{}, {}]}, {"notclickCancel": true, "list": [{}, {}]},' ..
                     '{"layerSele": true, "list": [{}]}, {"layerSele": true, "list": [{}]}]}'
        tree:SetData(data)
        wait(3)
        for _, key in ipairs({"0", "1", "2", "3"}) do click(key) end
        wait(3)
        log()
        click("0_0") click("0_1")
        assert(log() == "0_0+ 0_1+", "several at once")
        click("1_0") click("1_0")
        assert(log() == "1_0+", "a click does not deselect")
        click("2_0") click("3_0")
        assert(log() == "2_0+ 2_0- 3_0+", "one in the whole layer")

        tree:SetData(data)
        wait(2)
        assert(tree:GetTreeItem("0_1").isSelected, "the same text only refreshes")
        tree:SetData('{"list": [{"list": [{}]}]}')
        wait(3)
        assert(tree:GetTreeItem("3_0") == nil and tree:GetTreeItem("1") == nil)
        tree:CancelSelected()
        wait(2)
        assert(not tree:GetTreeItem("0").isSelected and log():find("0%-"))
        local ok, failure = pcall(tree.SetData, tree, "{not json")
        assert(not ok and tostring(failure):find("SetData"), tostring(failure))
        assert(tree:GetTreeItem("0_0") ~= nil, "a refused text changes nothing"))");
}

TEST_F(TreeViews, RowsReportWhetherTheyClosedOrScrolledOut) {
    ShowTree();
    // Thirty rows are 600 high in a view of 200, so row 20 at 400 has no object. The object and
    // rectangle of row 0 are saved at the start because the row lets go of them when it leaves the
    // view. The id passed to onCircleItem tells the reason: the object's id for a closed row, the
    // rectangle's for one that scrolled out. At offset 300 the view shows 300 to 500, which drops
    // row 0 and brings in row 20.
    PlayLua(R"(
        local list = {}
        for i = 1, 30 do list[i] = '{"title": "' .. i .. '", "list": [{}]}' end
        tree:SetData('{"list": [' .. table.concat(list, ",") .. ']}')
        wait(3)
        local circled = {}
        tree.onCircleItem = function(id) circled[id] = true end
        local first = tree:GetTreeItem("0")
        local object, rect = first.sceneObject, first.transfrom
        assert(tree:GetTreeItem("20").sceneObject == nil, "only rows in view have objects")
        click("0")
        wait(3)
        local pushedOut = tree:GetTreeItem("10")
        assert(pushedOut.sceneObject == nil and circled[pushedOut.info and rect.instanceId or 0] == nil)
        local childObject = tree:GetTreeItem("0_0").sceneObject
        click("0")
        wait(3)
        assert(circled[childObject.instanceId], "a closed row gives its object's id")
        assert(not circled[childObject.transform.instanceId])
        root:Find("ViewPort/Content").anchoredPosition = Engine.Vector2(0, 300)
        tree:ForceCountLayer()
        wait(3)
        assert(first.sceneObject == nil and circled[rect.instanceId] and not circled[object.instanceId],
               "a row that scrolled out gives its rectangle's id")
        assert(tree:GetTreeItem("20").sceneObject ~= nil))");
}

TEST_F(TreeViews, ANodeShowsTheLookOfARowWithOrWithoutChildren) {
    // The dot points m_XButton at the button on the same object; the other names are children.
    Show(R"({"components": {"XButton": {}, "XTreeNode": {"m_XButton": ".", "m_Normal": "N", "m_NormalSelect": "NS",
        "m_ChildNormal": "C", "m_ChildNormalSelect": "CS", "m_NormalLabel": "NL", "m_ChildLabel": "CL"}},
        "children": [{"name": "N", "components": {"XImage": {}}}, {"name": "NS", "components": {"XImage": {}}},
                     {"name": "C", "components": {"XImage": {}}}, {"name": "CS", "components": {"XImage": {}}},
                     {"name": "NL", "components": {"XMeshText": {}}}, {"name": "CL", "components": {"XMeshText": {}}}]})");
    // The C parts are the look without children, the N parts the look with them. ChangeState also
    // hands the button the label that goes with the new look and empties the one it leaves, so
    // "leaf" is gone after the change.
    PlayLua(R"(
        local node, button = root:GetComponent(XGUI.XTreeNode), root:GetComponent(XGUI.XButton)
        local function shown(name) return root:Find(name):GetComponent(XGUI.XImage).visible end
        local function label(name) return root:Find(name):GetComponent(XGUI.XMeshText) end
        assert(not shown("N") and not shown("NS") and shown("C") and shown("CS"), "a new node has no children")
        assert(button.labelText == label("CL") and button.selectedGraphic == root:Find("CS"):GetComponent(XGUI.XImage))
        label("CL").text = "leaf"
        node:ChangeState(true)
        assert(shown("N") and shown("NS") and not shown("C") and not shown("CS"))
        assert(button.labelText == label("NL") and label("CL").text == ""))");
}

TEST_F(TreeViews, AnOutsideSelectionOpensTheWayAndScrollsToTheRow) {
    // Here the scroll rect, viewport and content are given by name instead of being made by the
    // tree, and m_scrollToSelect makes a selection move the content.
    Show(R"({"rect": {"size": [300, 200]}, "components": {"XScrollRect": {"content": "ViewPort/Content",
        "horizontal": false, "inertia": false}, "XListTreeView": {"templates": [{"template": "Row"}],
        "m_scrollRect": ".", "m_viewPort": "ViewPort", "m_content": "ViewPort/Content", "m_scrollToSelect": true, "m_forceScroll": true}},
        "children": [{"name": "ViewPort", "rect": {}, "children": [{"name": "Content", "rect": {}}]},
                     {"name": "Row", "active": false, "rect": {"size": [100, 20]}, "components": {"XButton": {}}}]})");
    // Row 25 is far below the view and has no button to click, so SetSeleIndex must open and
    // select it on the way to its child. One open parent gives 30 + 2 rows, 640 high. Before 25_1
    // come rows 0 to 25 and 25_0, 27 in all, so it starts at 540. The offset 440 is also the end
    // of the range, 640 - 200, and leaves the row 100 below the top of the view. The 60 frames let
    // the scroll arrive.
    PlayLua(R"(
        local tree = root:GetComponent(XGUI.XListTreeView)
        local list = {}
        for i = 1, 30 do list[i] = '{"list": [{}, {}]}' end
        tree:SetData('{"list": [' .. table.concat(list, ",") .. ']}')
        wait(3)
        tree:SetSeleIndex("25_1")
        wait(60)
        assert(tree:GetTreeItem("25").isSelected and tree:GetTreeItem("25_1").isSelected)
        assert(tree:GetTreeItem("25_0").isOpen and not tree:GetTreeItem("24_0").isOpen)
        local content = root:Find("ViewPort/Content")
        local row = tree:GetTreeItem("25_1")
        assert(content.sizeDelta.y == 640 and row.fPosition.y == -540, row.fPosition.y)
        assert(math.abs(content.anchoredPosition.y - 440) < 0.5, "the row is centred: " .. content.anchoredPosition.y)
        assert(tree:GetTreeItem("25_1").sceneObject ~= nil and tree:GetTreeItem("0").sceneObject == nil))");
}

} // namespace
