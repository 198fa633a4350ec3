/*
 * Parses text entries into timed segments and plays them in the fixed step. StartRun lays the
 * segments end to end from the current time and sets EnableB. OnFixedUpdate moves the object by a
 * segment whose time has come, erases the finished ones and clears EnableB when none is left.
 * OnStart has to come first, since it fills mtransform.
 */
#include "diagnostics/tools/rigs/ShiftingTest.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/immediate/GUI.h"
#include "engine/scene/Time.h"

#include <charconv>

using namespace Engine;

namespace {

// The number must fill the whole trimmed part, so "1.5" and "12x" fail, where from_chars alone
// would stop early and accept 1 and 12.
int WholeNumber(const std::string& entry, std::string_view part) {
    const std::string text = Strings::Trim(part);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        Fail("ShiftingTest: the segment \"{}\" is not three whole numbers", entry);
    return value;
}

} // namespace

void ShiftingTest::OnStart() {
    mtransform = transform();
    borthPos = mtransform->position();
}

void ShiftingTest::StartRun() {
    // Filled apart from items, so that a bad entry leaves a run in progress as it was.
    std::vector<ShitingData> segments;
    const float now = Time::time();
    float sum = 0;
    for (const std::string& entry : sparams) {
        const std::vector<std::string> parts = Strings::Split(entry, ',');
        if (parts.size() != 3) Fail("ShiftingTest: the segment \"{}\" is not three whole numbers", entry);
        ShitingData segment;
        // "1000,500,2000" gives 1 unit per second at first and 0.5 more each second, for 2
        // seconds.
        segment.V0 = float(WholeNumber(entry, parts[0])) / kThousandths;
        segment.accelerate = float(WholeNumber(entry, parts[1])) / kThousandths;
        segment.speed = segment.V0;
        segment.startTime = now + sum;
        const float duration = float(WholeNumber(entry, parts[2])) / kThousandths;
        segment.endTime = segment.startTime + duration;
        segments.push_back(segment);
        sum += duration;
    }
    startTotalTime = 0;
    items = std::move(segments);
    EnableB = true;
}

void ShiftingTest::ResetRun() {
    if (mtransform) mtransform->set_position(borthPos);
    startTotalTime = 0;
    items.clear();
    EnableB = false;
}

void ShiftingTest::OnFixedUpdate() {
    if (!EnableB) return;
    const float now = Time::fixedTime(), step = Time::fixedDeltaTime();
    for (size_t index = 0; index < items.size();) {
        ShitingData& segment = items[index];
        if (now < segment.startTime) {
            ++index;
        } else if (now <= segment.endTime) {
            // The speed grows before the move: from 1, with acceleration 0.5 and a step of 0.02,
            // the first move is at 1.01.
            segment.speed += segment.accelerate * step;
            mtransform->set_position(mtransform->position() + mtransform->forward() * (segment.speed * step));
            ++index;
        } else {
            // The next segment slides into this index, so it is not advanced.
            items.erase(items.begin() + ptrdiff_t(index));
        }
    }
    if (items.empty()) EnableB = false;
    startTotalTime += step;
}

void ShiftingTest::OnImmediateGui() {
    GUILayout::Space(100);
    const bool started = GUILayout::Button("匀变速运动", 400, 200);
    if (started) StartRun();
    GUILayout::TextField(EnableB || started ? "运行时长：" + ToText(startTotalTime) : "运行时长：0.0",
                         kTimeFieldLength);
    GUILayout::Space(200);
    if (GUILayout::Button("复位", 400, 100)) ResetRun();
}
