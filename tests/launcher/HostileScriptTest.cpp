// Nothing that a script does may crash the client. HostileScript.lua tries every member of every type with bad
// receivers and arguments, each function that the binding hands out with every other kind, and Lua's debug library
// with levels of every form; this side describes the types to it and gives each type a process of its own.
//
// HOSTILE_TYPE=Engine.Camera tries that type alone and, on a fault, lists the calls before it.
// HOSTILE_SEED=N makes other choices.

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/host/Window.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "script/LuaEnvironment.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/Places.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCharacter.h"

#include <gtest/gtest.h>

#include <execinfo.h>
#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

using namespace Engine;
using Reflect::Kind;
using Reflect::Role;

constexpr int kShards = 16;
constexpr int kScreenSize = 48;
constexpr size_t kMostFaultsPerType = 6;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kIsSanitized = true;
#else
constexpr bool kIsSanitized = false;
#endif

/// The functions that the binding hands out are called on the main thread alone, where the thread sanitizer has
/// nothing to find, and it makes their errors slow.
#if defined(__SANITIZE_THREAD__)
constexpr bool kTriesHandedOut = false;
#else
constexpr bool kTriesHandedOut = true;
#endif

/// A call and the frame after it count as hung beyond these. Processor time does not depend on the machine's load.
constexpr int kMostProcessorSeconds = kIsSanitized ? 30 : 6;
constexpr int kMostWallSeconds = 120;
constexpr rlim_t kMostMemory = rlim_t(2) << 30;

std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

std::vector<const Type*> ScriptTypes() {
    std::vector<const Type*> types;
    for (const Type* type : Reflect::AllTypes())
        if (type->kind == Kind::Class && !type->isHidden) types.push_back(type);
    std::ranges::sort(types, {}, [](const Type* type) { return std::string_view(type->fullName); });
    return types;
}

const Type& Referent(const Type& type) {
    return type.kind == Kind::Ref || type.kind == Kind::WeakRef ? *type.element : type;
}

const char* KindName(const Type& type) {
    if (&type == &Reflect::ClassOf<LuaTable>()) return "table";
    if (&type == &Reflect::ClassOf<LuaFunction>()) return "callback";
    if (&type == &Reflect::ClassOf<Json>()) return "any";
    switch (type.kind) {
    case Kind::Bool: return "boolean";
    case Kind::Integer: return type.size == sizeof(int64_t) ? "long" : "integer";
    case Kind::Enum: return "enumeration";
    case Kind::Float:
    case Kind::Double: return "real";
    case Kind::String:
    case Kind::StringView:
    case Kind::Bytes:
    case Kind::ByteView: return "text";
    case Kind::Optional: return "optional";
    case Kind::Sequence: return "sequence";
    case Kind::Class: return type.sequence ? "sequence" : type.map ? "map" : type.assign ? "record" : "object";
    case Kind::Callback:
    case Kind::Event: return "callback";
    case Kind::TypeValue:
    case Kind::TypePointer: return "type";
    default: return "any";
    }
}

Json DescribeValue(const Type& declared) {
    const Type& type = Referent(declared);
    Json::Array enumerators;
    for (const Reflect::Enumerator& enumerator : type.enumerators) enumerators.push_back(enumerator.value);
    return Json::Object{{"kind", KindName(type)},
                        {"name", type.fullName},
                        {"enumerators", std::move(enumerators)},
                        {"key", type.key ? DescribeValue(*type.key) : Json()},
                        {"element", type.sequence || type.map ? DescribeValue(*type.element) : Json()}};
}

Json DescribeMember(const Type& owner, const Reflect::Member& member, bool isInherited) {
    Json::Array parameters;
    if (member.role == Role::Field || member.type->kind == Kind::Event)
        parameters.push_back(DescribeValue(*member.type));
    for (const Reflect::Parameter& parameter : member.parameters)
        if (parameter.passing != Reflect::Passing::Out) parameters.push_back(DescribeValue(*parameter.type));
    constexpr std::array kRoles{"field", "getter", "setter", "method", "constructor"};
    return Json::Object{{"owner", owner.staticsOf ? owner.staticsOf : owner.fullName},
                        {"name", member.name},
                        {"role", kRoles[int(member.type->kind == Kind::Event ? Role::Field : member.role)]},
                        {"isStatic", member.isStatic},
                        {"isInherited", isInherited},
                        {"parameters", std::move(parameters)}};
}

void AddMembers(const Type& owner, const Type& part, bool isInherited, Json::Array& members) {
    for (const Reflect::Member& member : part.members)
        if (!isInherited || (!member.isStatic && member.role != Role::Constructor))
            members.push_back(DescribeMember(owner, member, isInherited));
    for (const Reflect::Collaborator& collaborator : part.collaborators)
        AddMembers(owner, *collaborator.type, isInherited, members);
    for (const Reflect::Base& base : part.bases) AddMembers(*base.type, *base.type, true, members);
}

/// A type's members, and the members of any type that hand out one of it.
Json DescribeType(const std::string& name) {
    static const std::vector<const Type*> s_Types = ScriptTypes();
    Json::Array members, sources, components;
    if (const Type* type = Reflect::FindType(name)) {
        AddMembers(*type, *type, false, members);
        for (const Type* other : s_Types) {
            if (other->IsA(*type) && other->create && other->IsA(Reflect::ClassOf<Component>()))
                components.push_back(other->fullName);
            if (type->assign && other != type) continue;
            for (const Reflect::Member& member : other->members)
                if (Referent(*member.type).IsA(*type)) sources.push_back(DescribeMember(*other, member, false));
        }
    }
    return Json::Object{{"members", members}, {"sources", sources}, {"components", components}};
}

/// What a process was doing when it ended, in memory that it shares with its parent.
struct Progress {
    char member[128];
    char call[512];
};

template <size_t Size> void Store(char (&place)[Size], const std::string& text) {
    place[text.copy(place, Size - 1)] = 0;
}

/// Where the kernel can, it refuses every change outside the folder, whatever path a call puts together.
void ConfineWrites(const std::string& folder) {
    const landlock_ruleset_attr changes{LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                                        LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_DIR |
                                        LANDLOCK_ACCESS_FS_MAKE_REG};
    const long rules = syscall(SYS_landlock_create_ruleset, &changes, sizeof changes, 0);
    if (rules < 0) return;
    const landlock_path_beneath_attr inside{changes.handled_access_fs, open(folder.c_str(), O_PATH)};
    syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &inside, 0);
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    syscall(SYS_landlock_restrict_self, rules, 0);
}

void EndWithBacktrace(int number) {
    void* frames[24];
    backtrace_symbols_fd(frames, backtrace(frames, std::size(frames)), STDERR_FILENO);
    std::signal(number, SIG_DFL);
    std::raise(number);
}

void LimitProcess(const std::string& folder) {
    std::filesystem::current_path(folder);
    ConfineWrites(std::filesystem::temp_directory_path());
    const rlimit noCore{0, 0}, memory{kMostMemory, kMostMemory};
    setrlimit(RLIMIT_CORE, &noCore);
    for (const int number : {SIGABRT, SIGPROF, SIGALRM}) std::signal(number, EndWithBacktrace);
    if (kIsSanitized) return;
    for (const int number : {SIGSEGV, SIGFPE, SIGILL}) std::signal(number, EndWithBacktrace);
    setrlimit(RLIMIT_DATA, &memory);
    std::set_new_handler([] {
        std::fputs("out of memory\n", stderr);
        std::abort();
    });
}

void RestartWatchdog() {
    const itimerval limit{.it_value = {kMostProcessorSeconds, 0}};
    setitimer(ITIMER_PROF, &limit, nullptr);
    alarm(kMostWallSeconds);
}

/// A graphics context costs more than most sweeps do, so the others run as with --no-draw.
bool MayDraw(const Type& type) {
    const bool isOfEngine = std::string_view(type.fullName).starts_with("Engine.");
    return type.IsA(Reflect::ClassOf<Object>()) || (isOfEngine && !type.assign);
}

bool NeedsCharacter(const Type& type) {
    const std::string_view name = type.fullName;
    return name == "BigWorld.GMEntity" || name == "BigWorld.GMEntityManager" || name.starts_with("BigWorld.XAvatar") ||
           name.starts_with("BigWorld.PEffect");
}

class Stage : public Testing::AssetFixture {
    void TestBody() override {}
};

/// Ends the process, and so spares the stage its complaints about logged errors.
[[noreturn]] void Sweep(const Type& type, const Json::Array& leftOut, bool sweepsGlobals,
                        const Testing::TempFolder& folder, Progress& progress) {
    const std::string code = Files::ReadText(Testing::SourceFolder() / "tests/launcher/HostileScript.lua");
    const bool printsCalls = !Setting("HOSTILE_TYPE", "").empty();
    LimitProcess(folder.path());
    Stage stage;
    if (NeedsCharacter(type)) stage.UseAssets(Testing::TestCharacter());
    Time::set_steppedDelta(0.05);
    Log::set_consoleEnabled(printsCalls);
    Screen::SetResolution(kScreenSize, kScreenSize);
    std::optional<Window> window;
    if (MayDraw(type)) window.emplace(WindowOptions{.headless = true});
    LuaEnvironment::CreateLuaEnv();

    const Ref<LuaRuntime> lua = LuaRuntime::Current();
    const Json task = Json::Object{{"type", type.fullName},
                                   {"seed", std::stoi(Setting("HOSTILE_SEED", "1"))},
                                   {"leftOut", leftOut},
                                   {"sweepsGlobals", sweepsGlobals && kTriesHandedOut},
                                   {"triesFrames", sweepsGlobals},
                                   {"triesHandedOut", kTriesHandedOut},
                                   {"hasCharacter", NeedsCharacter(type)}};
    lua->globals()->Set("task", task);
    lua->globals()->Set("describe", Callback<Json(const std::string&)>(DescribeType));
    lua->globals()->Set("announce", Callback<void(const std::string&, const std::string&)>(
                                        [&](const std::string& member, const std::string& call) {
                                            Store(progress.member, member);
                                            Store(progress.call, call);
                                            if (printsCalls) fmt::print(stderr, "{}\n", call);
                                            RestartWatchdog();
                                        }));
    const Ref<LuaCoroutine> script = lua->NewCoroutine(lua->Load(code, "HostileScript.lua"));
    while (!lua->isDisposed() && !script->Resume()) Frame::Step();
    Store(progress.call, "the shut-down");
    Store(progress.member, "");
    Frame::Shutdown();
    _exit(0);
}

/// Whether the process ended well.
bool SweepInChild(const Type& type, const Json::Array& leftOut, bool sweepsGlobals, Progress& progress) {
    const Testing::TempFolder folder;
    progress = {};
    const pid_t child = fork();
    if (child == 0) {
        try {
            Sweep(type, leftOut, sweepsGlobals, folder, progress);
        } catch (const std::exception& failure) {
            fmt::print(stderr, "{}\n", failure.what());
            _exit(1);
        }
    }
    int status = 0;
    if (waitpid(child, &status, 0) == child && status == 0) return true;
    fmt::print(stderr, "FAULT in {} ({}) at or after {}\n", type.fullName,
               WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "failed", progress.call);
    return false;
}

/// Gives the shard's processes one folder to write in, where they also share their compiled shaders.
void ShareFolder(const Testing::TempFolder& folder) {
    setenv("TMPDIR", folder.path().c_str(), 1);
    setenv("MESA_SHADER_CACHE_DIR", (folder / "shaders").c_str(), 1);
    setenv("LP_NUM_THREADS", "0", 1);
}

/// Goes on after a fault, without the member that showed it, so that one run shows them all.
int CountFaults(int shard) {
    auto& progress = *static_cast<Progress*>(
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    const std::string only = Setting("HOSTILE_TYPE", "");
    const std::vector<const Type*> types = ScriptTypes();
    const Testing::TempFolder folder;
    ShareFolder(folder);
    int faults = 0;
    for (size_t index = shard; index < types.size(); index += kShards) {
        if (!only.empty() && only != types[index]->fullName) continue;
        Json::Array leftOut;
        // The globals lead to the same functions in every process, and the frames that Lua's debug library is tried
        // on are the same in every process, so the first of each shard tries them.
        const bool sweepsGlobals = index < size_t(kShards);
        while (leftOut.size() < kMostFaultsPerType && !SweepInChild(*types[index], leftOut, sweepsGlobals, progress)) {
            ++faults;
            if (!progress.member[0] || !only.empty()) break;
            leftOut.push_back(std::string(progress.member));
        }
    }
    return faults;
}

class HostileScript : public testing::TestWithParam<int> {};

TEST_P(HostileScript, CannotCrashOrHangTheClient) {
    // This style starts the program anew, so that no thread of an earlier test is missing in the forks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(CountFaults(GetParam()) > 0), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(EveryType, HostileScript, testing::Range(0, kShards));

} // namespace
