#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Zlib.h"
#include "engine/net/HttpRequest.h"
#include "tests/support/DevServer.h"
#include "tests/support/RawSocket.h"
#include "tests/support/TempFolder.h"
#include "tools/server/Game.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Server;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Client : public Peer {
public:
    explicit Client(Game& game, bool isGate = true) : Peer(isGate), m_Game(game) {}

    void Deliver(const std::string& record) override { m_Records.push_back(record); }
    void Close() override {
        isClosed = true;
        m_Game.Forget(*this);
    }

    void Send(const std::string& name, const FieldWriter& body) { m_Game.Handle(*this, {1, name, body.bytes()}); }
    std::vector<std::string> Take() { return std::exchange(m_Records, {}); }

    void Enter(const std::string& account) {
        Client login(m_Game, false);
        login.Send("ILogin.login", FieldWriter().String(account));
        FieldReader reply(login.m_Records.at(0));
        reply.Take(16);
        Send("IRoom.enter", FieldWriter().String(reply.String()).String(account).String("red").Position({1, 2, 3}));
    }

    bool isClosed = false;

private:
    Game& m_Game;
    std::vector<std::string> m_Records;
};

std::string Push(Room::Push push, int id, const FieldWriter& fields = {}) {
    return PushRecord(int(push), FieldWriter().Int(id).Raw(fields.bytes()).bytes());
}

TEST(Room, RelaysWhatAPlayerDoesToTheOthersAndRemembersItForNewcomers) {
    Game game({}, 0);
    Client ada(game), bob(game), eve(game);
    ada.Enter("ada");
    bob.Enter("bob");
    ada.Take();
    bob.Take();

    const FieldWriter move = FieldWriter().Size(1).Position({4, 5, 6});
    const FieldWriter jump = FieldWriter().Position({7, 8, 9}).Raw(std::string(32, 'j')).Size(0);
    const FieldWriter action = FieldWriter().String("skill").Int(3), health = FieldWriter().Int(70).Int(100);
    ada.Send("IMap.move", move);
    ada.Send("IMap.jump", FieldWriter().Raw(std::string(11, 'i')).Raw(jump.bytes()));
    ada.Send("IMap.saveDirection", FieldWriter().Int(90));
    ada.Send("IRoom.setOutfit", FieldWriter().String("blue"));
    ada.Send("IRoom.action", action);
    bob.Send("IRoom.hurt", FieldWriter().Int(1).Int(30));
    using enum Room::Push;
    EXPECT_THAT(ada.Take(), ElementsAre(Push(Health, 1, health)));
    EXPECT_THAT(bob.Take(),
                ElementsAre(Push(Move, 1, move), Push(Jump, 1, jump), Push(Direction, 1, FieldWriter().Int(90)),
                            Push(Outfit, 1, FieldWriter().String("blue")), Push(Action, 1, action),
                            Push(Health, 1, health)));

    eve.Enter("eve");
    const FieldWriter looks = FieldWriter().Byte(0).String("ada").String("blue").Raw(health.bytes());
    EXPECT_EQ(eve.Take().at(1), Push(Appear, 1, FieldWriter(looks).Position({7, 8, 9}).Int(90)));

    Client adaAgain(game);
    adaAgain.Enter("ada");
    EXPECT_TRUE(ada.isClosed);
    EXPECT_THAT(eve.Take(), ElementsAre(Push(Leave, 1), HasSubstr("ada")));
}

TEST(Room, RefusesStrangersAndMalformedRequests) {
    Game game({}, 0);
    Client ada(game), stranger(game);
    ada.Enter("ada");
    ada.Take();
    stranger.Send("IRoom.enter", FieldWriter().String("").String("eve").String("").Position({}));
    stranger.Send("IMap.move", FieldWriter().Size(1).Position({}));
    EXPECT_THAT(stranger.Take(), ElementsAre(HasSubstr("ticket is not valid"), HasSubstr("not in the room")));
    EXPECT_THAT(ada.Take(), IsEmpty());
    ada.Send("IMap.move", FieldWriter().Size(INT32_MAX));
    ada.Send("IMap.fly", {});
    EXPECT_THAT(ada.Take(), ElementsAre(HasSubstr("IMap.move: a field"), HasSubstr("no such request")));
}

TEST(Bots, WanderInsideTheirAreaAndComeAndGo) {
    Room room;
    Bots bots(room, {.count = 5, .area = {10, -4, 20, 4}, .ground = 2, .lifetime = 30});
    int strides = 0;
    for (int step = 0; step < 1000; ++step) {
        const std::map<int, Room::Member> before = room.members();
        bots.Advance(0.1f);
        ASSERT_EQ(room.members().size(), 5u);
        for (const auto& [id, bot] : room.members()) {
            const Point& at = bot.position;
            ASSERT_TRUE(at.x >= 10 && at.x <= 20 && std::abs(at.y) <= 4 && at.z == 2);
            if (!before.contains(id)) continue;
            const float stride = std::hypot(at.x - before.at(id).position.x, at.y - before.at(id).position.y);
            ASSERT_LT(stride, 0.301f);
            strides += stride > 0;
        }
    }
    EXPECT_GT(strides, 1000);
    EXPECT_GT(room.members().begin()->first, Bots::kFirstId + 4);
}

class RunningServer : public testing::Test {
public:
    std::string Signature(const std::string& query) const {
        return Md5::Of(query + Json::Parse(Files::ReadText(secrets)).GetString("salt"));
    }

    static Ref<HttpRequest> Exchange(const Ref<HttpRequest>& request) {
        request->Send();
        request->Wait();
        return request;
    }
    Ref<HttpRequest> Get(const std::string& path) const { return Exchange(HttpRequest::Get(server.Url(path))); }

    static std::string WriteContent(const std::string& tree) {
        Files::WriteText(tree + "/00/a.asset", "0123456789");
        return tree;
    }

    Testing::TempFolder folder;
    std::string secrets = Testing::DevServer::WriteSecrets(folder.path());
    std::string cdn = WriteContent(folder / "cdn");
    Testing::DevServer server{{"--cdn", cdn, "--secrets", secrets, "--log-content", "--bot-area=-5,-5,5,5"}};
};

TEST_F(RunningServer, ServesContentAndFailsOnDemand) {
    const Ref<HttpRequest> tail = HttpRequest::Get(server.Url("/cdn/00/a.asset?v=1"));
    tail->SetRange(7);
    EXPECT_EQ(Exchange(tail)->text(), "789");
    EXPECT_TRUE(server.process().WaitForOutput("content 00/a.asset\n"));
    server.Control("fail?path=a.asset&times=1&status=503");
    EXPECT_EQ(Get("/cdn/00/a.asset")->responseCode(), 503);
    EXPECT_EQ(Get("/cdn/00/a.asset")->text(), "0123456789");
    EXPECT_EQ(server.Control("requests").size(), 3u);
    // A path is looked up as it is asked, as an object store does.
    for (const char* path :
         {"/cdn/..%2Fsecrets.json", "/cdn/00", "/cdn/none", "/cdn//00/a.asset", "/cdn/00//a.asset", "//cdn/00/a.asset"})
        EXPECT_EQ(Get(path)->responseCode(), 404) << path;
    server.Control("bots?count=3");
    EXPECT_EQ(server.Control("room").size(), 3u);
}

TEST_F(RunningServer, ChecksSignaturesAndKeepsVoiceMessages) {
    const Bytes refusal = Get("/client/get_version?a=2&sign=" + Signature("a=1"))->data();
    EXPECT_EQ(Json::Parse(Url::Unescape(AsText(Zlib::Inflate(refusal)))).GetInt("code"), 1001);

    const auto upload = [&](const std::string& query) {
        return Json::Parse(
            Exchange(HttpRequest::Post(server.Url("/sy_voice/upVoice.php?" + query), ToBytes("mp3")))->text());
    };
    EXPECT_EQ(upload("playerName=a&sign=0").GetString("code"), "2");
    EXPECT_EQ(upload("playerName=%C3%A9&99=" + Signature("playerName=%C3%A9")).GetString("code"), "1");
    const std::string query =
        "voiceId=" + upload("playerName=é a&sign=" + Signature("playerName=é a")).GetString("voiceId");
    EXPECT_EQ(Get("/sy_voice/downVoice.php?" + query + "&sign=" + Signature(query))->text(), "mp3");
    EXPECT_EQ(Get("/sy_voice/downVoice.php?" + query)->responseCode(), 403);
}

TEST_F(RunningServer, DropsAClientThatSendsNoFrames) {
    const auto client = Testing::RawSocket::Connect(server.gatePort());
    client.Write("\x12\xFF\xFF\xFF\x7F");
    EXPECT_TRUE(client.AwaitEnd());
    EXPECT_EQ(server.Control("room").size(), 0u);
}

} // namespace
