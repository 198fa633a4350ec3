#include "bench/support/Bench.h"
#include "engine/immediate/GUI.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <fmt/format.h>
#include <imgui.h>

#include <string>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

constexpr int kRows = 500;
constexpr float kNameWidth = 320;
constexpr float kValueWidth = 200;

/// The two cells of each row, as a profiler page shows them: a name and its figure.
const std::vector<std::pair<std::string, std::string>>& Rows() {
    static const auto rows = [] {
        std::vector<std::pair<std::string, std::string>> made;
        for (int i = 0; i < kRows; ++i)
            made.emplace_back(fmt::format("ui/bundle_{:03}.asset", i), fmt::format("{} KB", 17 * i % 900));
        return made;
    }();
    return rows;
}

/// The rows through the engine's immediate-mode layer, in one area of the screen.
class RowsPage : public Behaviour {
private:
    void OnImmediateGui() override {
        GUILayout::BeginArea(Rect(0, 0, 1280, 720));
        for (const auto& [name, value] : Rows()) {
            GUILayout::BeginHorizontal();
            GUILayout::Label(name, kNameWidth);
            GUILayout::Label(value, kValueWidth);
            GUILayout::EndHorizontal();
        }
        GUILayout::EndArea();
    }
};

/// The same rows drawn by the library itself, in a context of its own with its own font.
class DirectRows {
public:
    DirectRows() : m_Context(ImGui::CreateContext()) {
        ImGui::SetCurrentContext(m_Context);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.DisplaySize = {1280, 720};
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ImGui::SetCurrentContext(nullptr);
    }
    ~DirectRows() { ImGui::DestroyContext(m_Context); }

    void Pass() {
        ImGuiContext* previous = ImGui::GetCurrentContext();
        ImGui::SetCurrentContext(m_Context);
        ImGui::GetIO().DeltaTime = 1.0f / 30;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({1280, 720});
        ImGui::Begin("rows", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
        for (const auto& [name, value] : Rows()) {
            ImGui::TextUnformatted(name.c_str());
            ImGui::SameLine(kNameWidth);
            ImGui::TextUnformatted(value.c_str());
        }
        ImGui::End();
        ImGui::Render();
        ImGui::SetCurrentContext(previous);
    }

private:
    ImGuiContext* m_Context;
};

} // namespace

BENCH(ImmediateRows) {
    Time::set_steppedDelta(1.0 / 30);
    SceneObject::Create("Page")->AddComponent<RowsPage>();
    for (int i = 0; i < 3; ++i) Frame::Step();
    DirectRows direct;
    for (int i = 0; i < 3; ++i) direct.Pass();
    // A pass at a time by turns, many of them: the machine is sometimes much slower for a while, and rounds that short
    // find its fast spells, which both sides then meet.
    const auto [page, library] = Bench::CpuSecondsByTurns(
        &Frame::Step, [&] { direct.Pass(); }, 2000);
    Bench::Compare("immediate mode: a pass of 500 two-cell rows, against the library drawing them directly", page * 1e3,
                   library * 1e3, "ms", 1.5);
    Frame::Shutdown();
}
