// Saved games: a game saved and opened again is the same game, byte for byte and die for
// die; a file that is not a whole, reachable game is refused with its first fault, and the
// game on the board stays exactly as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

#include "PlayedGames.h"
#include "engine/MoneyBalance.h"
#include "engine/SavedGame.h"

namespace zelvar::testing {
namespace {

using Json = nlohmann::ordered_json;

std::string TempPath(const std::string& name)
{
    // Builds a path in the test temporary folder from the process id and the given name, so runs
    // in separate processes do not share files; for a process 4242, "original.txt" becomes the
    // folder followed by "zelvar-saved-4242-original.txt".
    return ::testing::TempDir() + "zelvar-saved-" + std::to_string(::getpid()) + "-" + name;
}

// Reads the whole file as raw bytes, with no newline translation; a file that cannot be opened
// reads as an empty string.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The parts of a game, compared one by one so that a failure names the part that changed.
void ExpectSameGame(const GameState& actual, const GameState& expected)
{
    // The rules are compared with == inside EXPECT_TRUE, so a failure here reports only the label
    // and not the two values.
    EXPECT_TRUE(actual.rules == expected.rules) << "the rules";
    EXPECT_EQ(actual.random, expected.random) << "the generator";
    EXPECT_EQ(actual.chance, expected.chance) << "the Chance deck";
    EXPECT_EQ(actual.communityChest, expected.communityChest) << "the Community Chest deck";
    // An assertion rather than an expectation, so a player count that differs ends the check
    // before the loop below indexes past the shorter turn order.
    ASSERT_EQ(actual.turnOrder.size(), expected.turnOrder.size()) << "the number of players";
    for (std::size_t k = 0; k < expected.turnOrder.size(); ++k) {
        const PlayerState& a = actual.turnOrder[k].player;
        const PlayerState& e = expected.turnOrder[k].player;
        // The label counts from 1, so the first entry (k = 0) reports as "turn order position 1:
        // ".
        const std::string who = "turn order position " + std::to_string(k + 1) + ": ";
        EXPECT_EQ(a.name, e.name) << who << "name";
        EXPECT_EQ(a.number, e.number) << who << "number";
        EXPECT_EQ(a.money, e.money) << who << "cash";
        EXPECT_EQ(a.location, e.location) << who << "square";
        EXPECT_EQ(a.token, e.token) << who << "token";
        EXPECT_EQ(a.doublesCount, e.doublesCount) << who << "doubles";
        EXPECT_EQ(a.inJail, e.inJail) << who << "in jail";
        EXPECT_EQ(a.jailCount, e.jailCount) << who << "jail count";
        EXPECT_EQ(a.ooJailComm, e.ooJailComm) << who << "Community Chest jail card";
        EXPECT_EQ(a.ooJailChance, e.ooJailChance) << who << "Chance jail card";
        EXPECT_EQ(a.networkAddress, e.networkAddress) << who << "network address";
        EXPECT_EQ(a.playerType, e.playerType) << who << "type";
        EXPECT_EQ(a.difficulty, e.difficulty) << who << "difficulty";
        EXPECT_EQ(a.speed, e.speed) << who << "speed";
        EXPECT_EQ(actual.turnOrder[k].keyed, expected.turnOrder[k].keyed) << who << "key";
    }
    EXPECT_EQ(actual.board.owner, expected.board.owner) << "the owners";
    EXPECT_EQ(actual.board.status, expected.board.status) << "the statuses";
    EXPECT_EQ(actual.ledger, expected.ledger) << "the ledger";
    EXPECT_EQ(actual.turnCount, expected.turnCount) << "the turn count";
    EXPECT_EQ(actual.jailedByDoubles, expected.jailedByDoubles) << "jailed by doubles";
}

// One of the states the round trip starts from, made from its number: many seeds, two to
// eleven players, each answer to the jail question, stopped early or late, some with
// buildings and mortgages, some after doubles, at the cash limit, on square 40 after an
// advance to Go, or with draws queued ahead of the generator.
struct Start {
    // Each field feeds one step of Reach: the seed, player count and jail policy build the game,
    // and the flags add the extra steps after play.
    std::uint64_t seed;
    int players;
    JailPolicy jail;
    int turns;
    bool built, afterDoubles, atCashLimit, onForty, queued;
};

// Each field is picked by its own modulus, and the player, jail and turn tables have 7, 3 and 8
// entries, so the first 168 numbers meet every mix of the three. Number 5 gives seed 1005, 8
// players, JailPolicy::Card, 150 turns, buildings (5 % 5 == 0) and square 40 (5 % 17 == 5), but
// not doubles, the cash limit or queued draws.
Start StartNumber(int i)
{
    static constexpr int kPlayers[] = {2, 3, 4, 5, 6, 8, 11};
    static constexpr int kTurns[] = {0, 1, 3, 10, 40, 150, 600, 2000};
    static constexpr JailPolicy kJail[] = {JailPolicy::Roll, JailPolicy::Pay, JailPolicy::Card};
    return {static_cast<std::uint64_t>(1000 + i),
            kPlayers[i % 7],
            kJail[i % 3],
            kTurns[i % 8],
            i % 5 == 0,
            i % 11 == 3,
            i % 13 == 4,
            i % 17 == 5,
            i % 19 == 6};
}

// The steps run in a fixed order: buildings before play, so that play goes on with them in place,
// and the extra states after play, so that play cannot undo them.
void Reach(HeadlessGame& g, const Start& s)
{
    if (s.built) {
        g.BuildAndMortgage();
    }
    g.Play(s.turns);
    if (s.afterDoubles) {
        // Plays up to 2000 more turns until the player to move has a nonzero doubles count; if
        // none turns up in that time, the state is kept without doubles.
        for (int t = 0; t < 2000 && g.flow.CurrentPlayer()->DoublesCount() == 0; ++t) {
            g.flow.PlayComputerTurn();
        }
    }
    if (s.atCashLimit) {
        // The bank pays the player to move past the top of the cash range, through the ledger.
        const int number = g.flow.CurrentPlayer()->Number();
        for (int k = 0; k < 66000; ++k) {
            // 66000 payments of 32767 add up to 2,162,622,000, which is more than 2,147,483,647,
            // the largest signed 32-bit value.
            g.flow.ApplyTransaction(number, 32767, false, 0);
        }
    }
    if (s.onForty) {
        // The player to move is put on square 7 first, so the card is applied from a known square.
        g.flow.CurrentPlayer()->SetCurrLocation(7);
        g.flow.ApplyCard(CardDeck::Chance, 10);  // advance to Go leaves the token on 40
    }
    if (s.queued) {
        // Two draws are queued so that the saved generator carries a non-empty queue, which
        // seen.queued counts below.
        g.game.random.Queue(0.5);
        g.game.random.Queue(0.99);
    }
}

// For each numbered state: save it, open it into another game, save again, and require the same
// bytes; then play both games on and require that they stay alike.
TEST(SavedGame, SavedOpenedAndSavedAgainGivesTheSameBytesAndTheSameGameAfter)
{
    // Tallies of how many states hold each feature; the bounds at the end require the 240 states
    // to cover what a save must carry.
    struct Seen {
        int jailCard = 0, mortgage = 0, hotel = 0, elevenPlayers = 0, inJail = 0, doubles = 0, keptBack = 0,
            onForty = 0, queued = 0, thirdDoubleLogged = 0;
    } seen;
    // 240 is more than 168, so every mix of player count, jail policy and turn count is run at
    // least once.
    constexpr int kStates = 240;
    for (int i = 0; i < kStates; ++i) {
        const Start s = StartNumber(i);
        SCOPED_TRACE("state " + std::to_string(i) + ", seed " + std::to_string(s.seed));
        HeadlessGame original(s.seed, s.players, s.jail);
        Reach(original, s);

        const SavedBytes saved = SaveGame(original.game);
        ASSERT_EQ(saved.fault, "");
        // The target game has another seed, two players and five turns already played, so opening
        // has to replace all of it, the player count included, for the second save to match.
        HeadlessGame opened(s.seed + 7, 2, s.jail);
        opened.Play(5);
        ASSERT_EQ(OpenSavedGame(opened.game, saved.bytes), "");
        // The second save is compared byte for byte with the first, so anything that opening loses
        // or changes shows up here.
        ASSERT_EQ(SaveGame(opened.game).bytes, saved.bytes);

        const GameState state = original.game.State();
        // Counts a state once if either deck's jail card is held, however many cards are held.
        seen.jailCard += state.chance.jailCardHeld || state.communityChest.jailCardHeld ? 1 : 0;
        seen.mortgage +=
            std::count(state.board.status.begin(), state.board.status.end(), kMortgaged) > 0 ? 1 : 0;
        seen.hotel += std::count(state.board.status.begin(), state.board.status.end(), kHotel) > 0 ? 1 : 0;
        seen.elevenPlayers += state.turnOrder.size() == 11 ? 1 : 0;
        seen.keptBack += state.ledger.keptBack.empty() ? 0 : 1;
        seen.queued += state.random.queued.empty() ? 0 : 1;
        for (const TurnEntryState& entry : state.turnOrder) {
            seen.inJail += entry.player.inJail ? 1 : 0;
            seen.onForty += entry.player.location == 40 ? 1 : 0;
        }
        // Only the first entry in the turn order is checked for doubles.
        seen.doubles += state.turnOrder.front().player.doublesCount > 0 ? 1 : 0;

        // The game never saved and the game opened from its file play on alike: the same
        // log lines, the same cash after every turn, the same game at the end.
        const std::string originalLog = TempPath("original.txt");
        const std::string openedLog = TempPath("opened.txt");
        // One log per game; AppendToLogFile is set before OpenLogFile is called on each.
        claBasicLogFile logs[2];
        for (auto& [log, path] : {std::pair{&logs[0], originalLog}, std::pair{&logs[1], openedLog}}) {
            log->AppendToLogFile = false;
            log->OpenLogFile(path);
        }
        original.flow.SetLogFile(&logs[0]);
        opened.flow.SetLogFile(&logs[1]);
        // Both games play 200 turns in lockstep, and the cash of every player is compared after
        // each turn; the ASSERT stops at the first turn where they part. The loop uses s.players
        // for both games, which holds because the opened game took its players from the save.
        for (int turn = 1; turn <= 200; ++turn) {
            original.flow.PlayComputerTurn();
            opened.flow.PlayComputerTurn();
            for (int p = 1; p <= s.players; ++p) {
                ASSERT_EQ(opened.game.TurnManager.GetPlayer(p)->Money(),
                          original.game.TurnManager.GetPlayer(p)->Money())
                    << "player " << p << " after turn " << turn;
            }
        }
        logs[0].CloseLogFile();
        logs[1].CloseLogFile();
        // The two logs must match in full; a non-empty log is what counts toward
        // thirdDoubleLogged.
        const std::string log = FileText(originalLog);
        EXPECT_EQ(FileText(openedLog), log);
        seen.thirdDoubleLogged += log.empty() ? 0 : 1;
        ExpectSameGame(opened.game.State(), original.game.State());
        EXPECT_TRUE(CountMoney(opened.game).Holds());
        // The temporary paths are the same for every state, so they are removed here, before the
        // next state opens them again.
        std::remove(originalLog.c_str());
        std::remove(openedLog.c_str());
    }
    // The states hold what a saved game must carry.
    EXPECT_GT(seen.jailCard, 50);
    // Lower bounds over the 240 states, each counting states (or players) that showed the feature
    // at least once.
    EXPECT_GT(seen.mortgage, 10);
    EXPECT_GT(seen.hotel, 10);
    EXPECT_GT(seen.elevenPlayers, 10);
    EXPECT_GT(seen.inJail, 10);
    EXPECT_GT(seen.doubles, 10);
    EXPECT_GT(seen.keptBack, 5);
    EXPECT_GT(seen.onForty, 5);
    EXPECT_GT(seen.queued, 5);
    EXPECT_GT(seen.thirdDoubleLogged, 10);
}

// A rich game to save: three players, buildings, a mortgage, a jail card held.
struct Sample {
    // Seed 5, three players and the Roll policy, built on and then played for 300 turns; the
    // refusal test asserts the jail card and the hotel on square 1 that its cases rely on.
    Sample() : game(5, 3, JailPolicy::Roll)
    {
        game.BuildAndMortgage();
        game.Play(300);
        // The bytes are kept together with their parse, so cases can edit a copy of the JSON or
        // change the raw text.
        bytes = SaveGame(game.game).bytes;
        json = Json::parse(bytes);
    }
    HeadlessGame game;
    std::string bytes;
    Json json;
};

// Built once, on the first call, and shared by every test after it; it is const, so each test
// copies the JSON before editing it.
const Sample& TheSample()
{
    static const Sample sample;
    return sample;
}

// A game in the middle of play, which a refused file must leave alone.
struct CurrentGame {
    // Seed 77, four players and the Card policy, played for 120 turns; the state is taken at the
    // end so that each refusal can be checked against it.
    CurrentGame() : game(77, 4, JailPolicy::Card)
    {
        game.Play(120);
        before = game.game.State();
    }
    HeadlessGame game;
    GameState before;
};

// Turns a 1-based player number into a 0-based index, so Player(j, 2) is players[1], which is the
// name the expected faults use. On a non-const JSON, operator[] adds a null member for a missing
// key and pads a short array with nulls.
Json& Player(Json& j, int number)
{
    return j["players"][static_cast<std::size_t>(number - 1)];
}
Json& Square(Json& j, int square)
{
    // Squares are indexed from 0, so Square(j, 1) is the second entry of "squares".
    return j["squares"][static_cast<std::size_t>(square)];
}
std::string Nested(int depth)
{
    // Opening brackets followed by as many closing ones: depth 3 gives "[[[]]]".
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(SavedGame, EachRefusalNamesItsFaultAndLeavesTheGameAsItWas)
{
    const Sample& sample = TheSample();
    const GameState sampleState = sample.game.game.State();
    // The jail card and hotel cases below rely on player 1 holding the Community Chest jail card
    // and on square 1 having a hotel; these assertions stop the test if the sample game ever lacks
    // them.
    ASSERT_TRUE(sampleState.communityChest.jailCardHeld);  // player 1 holds it
    ASSERT_EQ(sampleState.board.status[1], kHotel);
    using Edit = std::function<void(Json&)>;
    using Bytes = std::function<std::string(const std::string&)>;
    // Each case sets either edit or bytes; the loop uses edit whenever it is set. The fault text
    // is matched as a substring of what Open returns.
    const struct Case {
        const char* what;
        Edit edit;    // on the sample's JSON; or
        Bytes bytes;  // from the sample's bytes
        const char* fault;
    } cases[] = {
        {"too large",
         {},
         [](const std::string& b) { return b + std::string(kLargestSavedGame, ' '); },
         "it is larger than 1 MiB"},
        {"cut short",
         {},
         [](const std::string& b) { return b.substr(0, b.size() / 2); },
         "it is not well-formed JSON"},
        {"not text",
         {},
         [](const std::string& b) { return b.substr(0, 40) + "\xff\xfe" + b.substr(40); },
         "it is not well-formed JSON"},
        {"nested deep", {}, [](const std::string&) { return Nested(100000); }, "nest deeper than 8 levels"},
        {"a list",
         {},
         [](const std::string&) { return std::string("[1, 2, 3]"); },
         "not a Zelvar saved game"},
        {"another format", [](Json& j) { j["format"] = "zelvar-report"; }, {}, "not a Zelvar saved game"},
        {"no format", [](Json& j) { j.erase("format"); }, {}, "not a Zelvar saved game"},
        {"a newer version",
         [](Json& j) { j["version"] = 2; },
         {},
         "saved by a newer Zelvar: it is a saved game of version 2, and this Zelvar reads version 1"},
        {"version zero", [](Json& j) { j["version"] = 0; }, {}, "version must be 1, not 0"},
        {"a missing field", [](Json& j) { Player(j, 2).erase("cash"); }, {}, "players[1] has no \"cash\""},
        {"a missing list", [](Json& j) { j.erase("squares"); }, {}, "the saved game has no \"squares\""},
        {"cash as text",
         [](Json& j) { Player(j, 2)["cash"] = "1500"; },
         {},
         "players[1].cash must be a whole number, not \"1500\""},
        {"cash with a fraction",
         [](Json& j) { Player(j, 2)["cash"] = 1500.5; },
         {},
         "players[1].cash must be a whole number"},
        {"a flag as a number",
         [](Json& j) { Player(j, 1)["in_jail"] = 1; },
         {},
         "players[0].in_jail must be true or false, not 1"},
        {"a deck that is no object", [](Json& j) { j["chance"] = 7; }, {}, "chance must be an object, not 7"},
        {"a misspelt field",
         [](Json& j) { Player(j, 3)["cahs"] = 5; },
         {},
         "players[2] has a field \"cahs\" that a saved game does not have"},
        {"a square off the board",
         [](Json& j) { Player(j, 1)["square"] = 41; },
         {},
         "players[0].square must be from 0 to 40, not 41"},
        {"cash past 32 bits",
         [](Json& j) { Player(j, 1)["cash"] = 2147483648LL; },
         {},
         "players[0].cash must be from -2147483648 to 2147483647"},
        {"a number past 64 bits",
         [](Json& j) { j["turns_played"] = 18446744073709551615ULL; },
         {},
         "turns_played must be from 0 to"},
        {"an unknown token", [](Json& j) { Player(j, 1)["token"] = "Boat"; }, {}, "players[0].token must be"},
        {"a fourth failed jail turn",
         [](Json& j) { Player(j, 1)["failed_jail_turns"] = 3; },
         {},
         "failed_jail_turns must be from 0 to 2"},
        {"a card that is no card",
         [](Json& j) { j["chance"]["order"][3] = 16; },
         {},
         "chance.order[3] must be from 1 to 15, not 16"},
        {"a word of the generator",
         [](Json& j) { j["generator"]["state_words"][5] = "xyz"; },
         {},
         "generator.state_words[5] must be 16 hexadecimal digits"},
        {"the pot", [](Json& j) { j["free_parking_pot"] = 500; }, {}, "free_parking_pot must be 0"},
        {"other rules", [](Json& j) { j["rules"] = "auction"; }, {}, "rules must be \"endless\" or \"winner\""},
        {"a player out of the endless game",
         [](Json& j) { j["went_out"] = Json::array({{{"player", 2}, {"turn", 1}}}); },
         {},
         "a player went out of the endless game"},
        {"a current player who is not one",
         [](Json& j) { j["current_player"] = 4; },
         {},
         "current_player must be from 1 to 3, not 4"},
        {"two players with one token",
         [](Json& j) { Player(j, 3)["token"] = Player(j, 1)["token"]; },
         {},
         "CPU1 and CPU3 both play with the Cannon"},
        {"a building on a mortgaged street",
         [](Json& j) { Square(j, 1)["mortgaged"] = true; },
         {},
         "Mediterranean Avenue is mortgaged and has a building on it"},
        {"houses and a hotel",
         [](Json& j) { Square(j, 1)["houses"] = 2; },
         {},
         "Mediterranean Avenue has 2 houses and a hotel"},
        {"uneven buildings",
         [](Json& j) {
             // Turning the hotel into two houses leaves the rest of the group as it was, so the
             // group's building counts no longer match.
             Square(j, 1)["hotel"] = false;
             Square(j, 1)["houses"] = 2;
         },
         {},
         "Mediterranean Avenue's group has uneven buildings"},
        {"houses on a group one player does not own whole",
         [](Json& j) { Square(j, 3)["owner"] = 2; },
         {},
         "Mediterranean Avenue's group has buildings, but one player does not own the whole group"},
        {"a railroad mortgaged",
         [](Json& j) { Square(j, 5)["mortgaged"] = true; },
         {},
         "Reading RR cannot carry houses, a hotel or a mortgage"},
        {"a mortgage nobody owes",
         [](Json& j) {
             // Clears the owner of every mortgaged square; this relies on the sample holding at
             // least one mortgage.
             for (Json& square : j["squares"]) {
                 if (square["mortgaged"] == true) {
                     square["owner"] = 0;
                 }
             }
         },
         {},
         "is mortgaged, but nobody owns it"},
        {"a jail card held and in its deck",
         [](Json& j) { j["community_chest"]["jail_card_held"] = false; },
         {},
         "CPU1 holds the Community Chest jail card, and it is in its deck as well"},
        {"a jail card held twice",
         [](Json& j) { Player(j, 2)["community_chest_jail_card"] = true; },
         {},
         "CPU1 and CPU2 both hold the Community Chest jail card"},
        {"a jail card out of its deck and held by nobody",
         [](Json& j) { Player(j, 1)["community_chest_jail_card"] = false; },
         {},
         "the Community Chest jail card is out of its deck, but nobody holds it"},
        {"one player",
         [](Json& j) {
             // current_player is set to 1 as well, so the only fault left is the player count.
             j["players"] = Json::array({j["players"][0]});
             j["current_player"] = 1;
         },
         {},
         "a game has 2 to 11 players, not 1"},
        {"twelve players",
         [](Json& j) {
             // The copies also repeat the first player's name, number and token, so the expected
             // text requires the player count to be reported ahead of those faults.
             while (j["players"].size() < 12) {
                 j["players"].push_back(j["players"][0]);
             }
         },
         {},
         "a game has 2 to 11 players, not 12"},
        {"two players of one name",
         [](Json& j) { Player(j, 2)["name"] = "CPU1"; },
         {},
         "two players are named \"CPU1\""},
        {"a name longer than the wizard takes",
         [](Json& j) { Player(j, 2)["name"] = "ABCDEFGHI"; },
         {},
         "longer than 8 characters"},
        {"no name", [](Json& j) { Player(j, 2)["name"] = ""; }, {}, "player 2 has no name"},
        {"players out of order",
         [](Json& j) {
             // Swapping the two numbers keeps the set of numbers whole; only their order is wrong.
             Player(j, 1)["number"] = 2;
             Player(j, 2)["number"] = 1;
         },
         {},
         "players[0].number must be 1"},
        {"an owner who is not a player",
         [](Json& j) { Square(j, 39)["owner"] = 9; },
         {},
         "squares[39].owner must be from 0 to 3, not 9"},
        {"money from nowhere",
         [](Json& j) { Player(j, 2)["cash"] = Player(j, 2)["cash"].get<int>() + 100; },
         {},
         "the money does not add up"},
        {"a key kept after passing the dice",
         [](Json& j) { Player(j, 1)["name_is_key"] = true; },
         {},
         "the players' name keys do not follow the turn order"},
        {"a generator of zeros",
         [](Json& j) {
             for (Json& word : j["generator"]["state_words"]) {
                 word = "0000000000000000";
             }
         },
         {},
         "the generator's state words are all zero"},
        {"a queued draw of one",
         [](Json& j) { j["generator"]["queued_draws"] = Json::array({1.0}); },
         {},
         "generator.queued_draws[0] must be a number from 0 up to 1, not 1.0"},
    };
    // One game in play takes every case, and after each case it is compared with its first state,
    // so any change left by a refusal is caught on that same case.
    CurrentGame current;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        if (c.edit) {
            Json edited = sample.json;
            c.edit(edited);
            // The edited JSON is written with two-space indentation.
            bytes = edited.dump(2);
        } else {
            bytes = c.bytes(sample.bytes);
        }
        const std::string fault = OpenSavedGame(current.game.game, bytes);
        // On failure the whole fault is printed, to show what Open said in place of the expected
        // text.
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        ExpectSameGame(current.game.game.State(), current.before);
    }
    // The sample itself opens.
    EXPECT_EQ(OpenSavedGame(current.game.game, sample.bytes), "");
    ExpectSameGame(current.game.game.State(), sampleState);
}

// The schema in docs/ says what the game writes: every saved game of the round trip's
// states meets it, and the files that Open refuses for a missing, mistyped or out-of-range
// field do not.
TEST(SavedGame, TheSchemaDescribesTheFiles)
{
    // The folder must not exist yet: mkdir has to return 0.
    const std::string folder = TempPath("schema");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    std::vector<std::string> files;
    // The first 40 numbered states give the files that should meet the schema.
    for (int i = 0; i < 40; ++i) {
        const Start s = StartNumber(i);
        HeadlessGame g(s.seed, s.players, s.jail);
        Reach(g, s);
        files.push_back(folder + "/good-" + std::to_string(i) + ".zelvar");
        std::ofstream(files.back(), std::ios::binary) << SaveGame(g.game).bytes;
    }
    // Each edit must make ReadSavedGame refuse the file before it is written out as a bad- file
    // for the checker.
    const std::pair<const char*, std::function<void(Json&)>> refused[] = {
        {"version", [](Json& j) { j["version"] = 2; }},
        {"format", [](Json& j) { j["format"] = "zelvar"; }},
        {"missing", [](Json& j) { Player(j, 1).erase("cash"); }},
        {"unknown", [](Json& j) { Square(j, 4)["colour"] = "red"; }},
        {"text", [](Json& j) { Player(j, 2)["cash"] = "10"; }},
        {"square", [](Json& j) { Player(j, 1)["square"] = 41; }},
        {"token", [](Json& j) { Player(j, 1)["token"] = "Boat"; }},
        {"jail", [](Json& j) { Player(j, 1)["failed_jail_turns"] = 3; }},
        {"houses", [](Json& j) { Square(j, 1)["houses"] = 5; }},
        {"card", [](Json& j) { j["chance"]["order"][0] = 16; }},
        {"next", [](Json& j) { j["chance"]["next"] = 15; }},
        {"word", [](Json& j) { j["generator"]["state_words"][0] = "xyz"; }},
        {"used", [](Json& j) { j["generator"]["words_used"] = 313; }},
        {"pot", [](Json& j) { j["free_parking_pot"] = 5; }},
        {"rules", [](Json& j) { j["rules"] = "auction"; }},
        {"went-out", [](Json& j) { j["went_out"] = Json::array({{{"player", 12}, {"turn", 1}}}); }},
        {"one-player", [](Json& j) { j["players"] = Json::array({j["players"][0]}); }},
        {"name", [](Json& j) { Player(j, 1)["name"] = ""; }},
    };
    for (const auto& [name, edit] : refused) {
        Json j = TheSample().json;
        edit(j);
        const std::string bytes = j.dump(2);
        EXPECT_NE(ReadSavedGame(bytes).fault, "") << name;
        files.push_back(folder + "/bad-" + name + ".zelvar");
        std::ofstream(files.back(), std::ios::binary) << bytes;
    }
    // ZELVAR_SOURCE_DIR is joined to the literals at compile time; the script, the schema and then
    // every file are passed as single-quoted shell words.
    std::string command = "python3 '" ZELVAR_SOURCE_DIR "/tests/engine/check_schema.py' '" ZELVAR_SOURCE_DIR
                          "/docs/saved-game.schema.json'";
    for (const std::string& file : files) {
        command += " '" + file + "'";
    }
    // Standard error is merged into the output by 2>&1, so everything the checker prints reaches
    // the failure message.
    FILE* checker = ::popen((command + " 2>&1").c_str(), "r");
    ASSERT_NE(checker, nullptr);
    std::string said;
    for (int c = std::fgetc(checker); c != EOF; c = std::fgetc(checker)) {
        said += static_cast<char>(c);
    }
    // pclose returns the checker's exit status; anything but 0 fails the test and prints what the
    // checker said.
    EXPECT_EQ(::pclose(checker), 0) << said;
    for (const std::string& file : files) {
        std::remove(file.c_str());
    }
    ::rmdir(folder.c_str());
}

// Played to a winner: the rules and who went out, on which turn, come back whole, and a
// finished game opens finished. A file that says a player went out but left them
// something, or out of turn, is refused.
TEST(SavedGame, AGamePlayedToAWinnerKeepsItsRulesAndWhoWentOut)
{
    // Run twice: once stopping at the first player to go out, and once playing until the game
    // ends.
    for (const bool toTheEnd : {false, true}) {
        SCOPED_TRACE(toTheEnd ? "to the end" : "to the first bankruptcy");
        HeadlessGame g(11, 4);
        // The winner rules are set straight after the game is made, before any turn is played.
        g.game.rules = Rules::Winner;
        // Easy players who never build seldom go bankrupt: every fortieth turn the player
        // to move owes the bank more than they could raise.
        for (int t = 1; t < 1000 && !g.flow.GameOver() && (toTheEnd || g.game.WentOutOrder.empty()); ++t) {
            // Every fortieth turn the player to move pays the bank 100000. The loop ends after
            // 1000 turns, when the game is over, or, in the first pass, once anyone has gone out.
            if (t % 40 == 0) {
                g.game.Accounts.Transfer(g.flow.CurrentPlayer(), Ledger::kBank, 100000);
            }
            g.flow.PlayComputerTurn();
        }
        ASSERT_FALSE(g.game.WentOutOrder.empty());
        // The game must be over exactly in the pass played to the end.
        ASSERT_EQ(g.flow.GameOver(), toTheEnd);
        const SavedBytes saved = SaveGame(g.game);
        const std::string& bytes = saved.bytes;
        ASSERT_NE(bytes, "") << saved.fault;
        const Json json = Json::parse(bytes);
        EXPECT_EQ(json["rules"], "winner");
        // Every entry of the went-out order is written to the file.
        EXPECT_EQ(json["went_out"].size(), g.game.WentOutOrder.size());

        HeadlessGame opened(3, 2);
        ASSERT_EQ(OpenSavedGame(opened.game, bytes), "");
        ExpectSameGame(opened.game.State(), g.game.State());
        // Besides the part-by-part comparison, the whole states must compare equal with ==.
        EXPECT_EQ(opened.game.State(), g.game.State());
        EXPECT_EQ(SaveGame(opened.game).bytes, bytes);
        EXPECT_EQ(opened.flow.GameOver(), toTheEnd);
        EXPECT_EQ(opened.game.Outcome().has_value(), toTheEnd);

        // The first player to go out, and the player to move as written in the file, are the
        // targets of the edits below.
        const int out = g.game.WentOutOrder.front().player;
        const int current = json["current_player"].get<int>();
        const std::pair<std::function<void(Json&)>, const char*> refused[] = {
            {[&](Json& j) { Square(j, 39)["owner"] = out; }, "went out but still has cash, a property"},
            {[&](Json& j) { Player(j, out)["cash"] = 5; j["bank_paid_to_players"] = j["bank_paid_to_players"].get<std::int64_t>() + 5; },
             "went out but still has cash"},
            {[&](Json& j) { j["went_out"].push_back(j["went_out"][0]); }, "went out twice"},
            {[&](Json& j) { j["went_out"][0]["turn"] = j["turns_played"].get<std::int64_t>() + 1; }, "out of the order of the turns"},
            {[&](Json& j) { j["went_out"].push_back({{"player", current}, {"turn", j["turns_played"]}}); },
             toTheEnd ? "every player went out" : "went out but has the dice"},
        };
        for (const auto& [edit, fault] : refused) {
            Json j = json;
            edit(j);
            const std::string said = ReadSavedGame(j.dump(2)).fault;
            EXPECT_NE(said.find(fault), std::string::npos) << said;
        }
    }
}

// A game the setup wizard allows but Open would refuse is not saved.
TEST(SavedGame, AGameThatCouldNotBeOpenedIsNotSaved)
{
    // One player: the wizard allows it, but a saved game needs 2 to 11.
    HeadlessGame solo(3, 1);
    solo.Play(20);
    const SavedBytes saved = SaveGame(solo.game);
    // A refused save returns empty bytes, with the reason in its fault.
    EXPECT_TRUE(saved.bytes.empty());
    EXPECT_NE(saved.fault.find("a game has 2 to 11 players, not 1"), std::string::npos) << saved.fault;
}

TEST(SavedGame, FilesAreReadWholeAndOnlyPlainFilesOfAtMostOneMebibyte)
{
    const Sample& sample = TheSample();
    const std::string good = TempPath("good.zelvar");
    const std::string large = TempPath("large.zelvar");
    const std::string folder = TempPath("folder.zelvar");
    const std::string pipe = TempPath("pipe.zelvar");
    // A good file holding the sample's bytes.
    std::ofstream(good, std::ios::binary) << sample.bytes;
    // Sparse: refused by its size alone, so nothing of it need be read.
    std::ofstream(large).close();
    // 64 << 20 is 67,108,864 bytes, far over the limit, and truncate makes it without writing any
    // of them.
    ASSERT_EQ(::truncate(large.c_str(), 64 << 20), 0);
    // A folder and a named pipe, each under a name ending in .zelvar.
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // nobody writes to it: reading it would wait for ever

    const struct {
        const std::string& path;
        const char* fault;
    } cases[] = {{good, ""},
                 {large, "it is larger than 1 MiB"},
                 {folder, "it is a folder"},
                 {pipe, "it is not a plain file"},
                 {TempPath("missing.zelvar"), "it cannot be opened: No such file or directory"}};
    for (const auto& c : cases) {
        const OpenedGame opened = ReadSavedGameFile(c.path);
        EXPECT_NE(opened.fault.find(c.fault), std::string::npos) << c.path << ": " << opened.fault;
        // A state comes back exactly when no fault is expected. Finding an empty fault text always
        // succeeds, so for the good file it is this check that requires the read to work.
        EXPECT_EQ(opened.state.has_value(), std::string(c.fault).empty()) << c.path;
    }
    CurrentGame current;
    // Opened from the file and saved again, the game in play gives back the sample's bytes.
    EXPECT_EQ(OpenSavedGameFile(current.game.game, good), "");
    EXPECT_EQ(SaveGame(current.game.game).bytes, sample.bytes);
    // The folder is not a file, so it is removed apart with rmdir.
    for (const std::string& path : {good, large, pipe}) {
        std::remove(path.c_str());
    }
    ::rmdir(folder.c_str());
}

// Mutations of valid saves, from single bytes to values of another kind and whole parts
// moved: each is either a whole game that the game takes up, or refused with a fault and no
// trace on the game in play. Run under the sanitizers too.
TEST(SavedGameFuzz, MutatedSavesAreTakenUpWholeOrRefusedWithoutATrace)
{
    // Saves of states 0, 5, 26 and 100. State 100, for one, is seed 1100 with four players,
    // JailPolicy::Pay, 40 turns and buildings.
    std::vector<std::string> bases;
    for (const int i : {0, 5, 26, 100}) {
        const Start s = StartNumber(i);
        HeadlessGame g(s.seed, s.players, s.jail);
        Reach(g, s);
        bases.push_back(SaveGame(g.game).bytes);
    }
    // Values put in place of a chosen part: null, true and false, integers at the 32-bit, signed
    // 64-bit and unsigned 64-bit limits, fractions, negative zero, a huge double, strings short,
    // long and multi-byte (the last one byte longer than the one before it), and empty and
    // non-empty containers.
    const std::vector<Json> values = {nullptr,
                                      true,
                                      false,
                                      0,
                                      -1,
                                      1,
                                      2,
                                      40,
                                      2147483647,
                                      -2147483648LL,
                                      9223372036854775807LL,
                                      18446744073709551615ULL,
                                      0.5,
                                      -0.0,
                                      1e300,
                                      "",
                                      "Cannon",
                                      "endless",
                                      "ffffffffffffffff",
                                      std::string(300, 'x'),
                                      "\xf0\x9f\x90\xa2\xf0\x9f\x90\xa2\xf0\x9f\x90\xa2\xf0\x9f\x90\xa2",
                                      "\xf0\x9f\x90\xa2\xf0\x9f\x90\xa2\xf0\x9f\x90\xa2\xf0\x9f\x90\xa2"
                                      "a",
                                      Json::array(),
                                      Json::object(),
                                      Json::array({1, 2, 3})};
    // A fixed seed, so the 3000 cases are the same on every run and a failing case number can be
    // found again.
    std::mt19937_64 random(20241217);
    // A draw from 0 to n - 1; n must not be 0.
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };

    CurrentGame current;
    int taken = 0;
    int refused = 0;
    constexpr int kCases = 3000;
    for (int k = 0; k < kCases; ++k) {
        const std::string& base = bases[pick(bases.size())];
        std::string bytes;
        // Seven kinds: 0 to 2 change the raw bytes, and 3 to 6 change the parsed JSON.
        const std::size_t kind = pick(7);
        if (kind <= 2) {  // bytes changed, cut or put in
            bytes = base;
            // at is below the size, so kind 0 always replaces a byte, and kind 1 may cut the file
            // down to nothing when at is 0.
            const std::size_t at = pick(bytes.size());
            if (kind == 0) {
                bytes[at] = static_cast<char>(random());
            } else if (kind == 1) {
                bytes.resize(at);
            } else {
                // Puts in 1 to 200 bytes taken from the first base; substr stops at the end of
                // that base.
                bytes.insert(at, bases[0].substr(pick(bases[0].size()), 1 + pick(200)));
            }
        } else {
            Json j = Json::parse(base);
            // A part of the file first, then a value in it, so that the generator's 312
            // words do not crowd out the players.
            const auto part = std::next(j.begin(), static_cast<std::ptrdiff_t>(pick(j.size())));
            // flatten maps JSON pointers to the leaves; a plain value gets the key "" so its
            // pointer is the member alone. A chance word would give "/generator/state_words/5",
            // for example.
            const Json flat = part->is_structured() ? part->flatten() : Json::object({{"", *part}});
            std::vector<std::string> leaves;
            for (const auto& item : flat.items()) {
                leaves.push_back("/" + part.key() + item.key());
            }
            Json::json_pointer at(leaves[pick(leaves.size())]);
            // Up to two steps toward the root, stopping before the root itself. "/players/0/cash"
            // moved up twice becomes "/players", and "/players" stays as it is.
            for (std::size_t up = pick(3); up > 0 && !at.parent_pointer().empty(); --up) {
                at = at.parent_pointer();  // sometimes a whole object or list
            }
            if (kind == 3) {  // a value of another kind or size
                j[at] = values[pick(values.size())];
            } else if (kind == 4) {  // a whole number near what it was
                // A missing value reads as null. An integer moves by -2 to +2; anything else
                // becomes an integer from -1 to 11.
                const Json old = j.value(at, Json());
                j[at] = old.is_number_integer()
                            ? Json(old.get<std::int64_t>() + static_cast<std::int64_t>(pick(5)) - 2)
                            : Json(static_cast<int>(pick(13)) - 1);
            } else if (kind == 5) {  // a field gone
                // In an object the named member goes; in an array a random element goes, which may
                // not be the one at points to.
                const std::string last = at.back();
                Json& parent = j[at.parent_pointer()];
                if (parent.is_object()) {
                    parent.erase(last);
                } else if (parent.is_array() && !parent.empty()) {
                    parent.erase(parent.begin() + static_cast<std::ptrdiff_t>(pick(parent.size())));
                }
            } else {  // a value from elsewhere in the file
                // The pointer is taken from this part's leaves as they stood before the change.
                j[at] = j[Json::json_pointer(leaves[pick(leaves.size())])];
            }
            // Indent -1 writes compact JSON; 0 and 1 write one value per line.
            bytes = j.dump(static_cast<int>(pick(3)) - 1);
        }
        // The same game in play takes every case and is put back to its first state after each
        // accepted one.
        const std::string fault = OpenSavedGame(current.game.game, bytes);
        if (fault.empty()) {
            ++taken;
            const GameState state = current.game.game.State();
            // An accepted file must give a reachable state with the money adding up, and its state
            // saved again must read back.
            ASSERT_EQ(UnreachableState(state), "") << "case " << k;
            ASSERT_TRUE(CountMoney(current.game.game).Holds()) << "case " << k;
            const OpenedGame again = ReadSavedGame(SavedGameBytes(state));
            ASSERT_TRUE(again.state.has_value()) << "case " << k << ": " << again.fault;
            current.game.game.Restore(current.before);
        } else {
            ++refused;
            // A refused file must leave the game in play exactly as it was.
            ASSERT_TRUE(current.game.game.State() == current.before) << "case " << k << ": " << fault;
        }
    }
    // Both outcomes must turn up: more than 60 accepted and more than 1500 refused out of 3000.
    EXPECT_GT(taken, kCases / 50);
    EXPECT_GT(refused, kCases / 2);
}

}  // namespace
}  // namespace zelvar::testing
