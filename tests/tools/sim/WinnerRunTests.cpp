// Games played to a winner: the figures of the report, the seats' rotation, the games'
// independence from the threads, and a saved game played on from where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <fstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "SimGame.h"
#include "WinStatistics.h"
#include "WinnerRun.h"
#include "engine/SavedGame.h"

namespace zelvar::testing {
namespace {

using sim::SimOptions;

TEST(WinStatistics, WilsonIntervalsOfKnownCases)
{
    struct Case {
        std::int64_t wins, trials;
        double low, high;
    };
    // Published values of the 95 % Wilson score interval.
    const std::vector<Case> cases = {
        {0, 10, 0.0, 0.2775},         {10, 10, 0.7225, 1.0},    {5, 10, 0.2366, 0.7634},
        {1, 1, 0.2065, 1.0},          {60, 100, 0.5020, 0.6906}, {250, 1000, 0.2242, 0.2778},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.trials));
        const sim::ShareInterval interval = sim::WilsonInterval(c.wins, c.trials);
        EXPECT_NEAR(interval.low, c.low, 0.00005);
        EXPECT_NEAR(interval.high, c.high, 0.00005);
    }
}

TEST(WinStatistics, MedianAndNinetiethPercentile)
{
    struct Case {
        std::vector<double> values;
        double median, p90;
    };
    const std::vector<Case> cases = {
        {{7}, 7, 7},
        {{3, 1, 2}, 2, 3},
        {{4, 1, 3, 2}, 2.5, 4},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 5.5, 9},  // the 9th of 10 has 90 % at or below it
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 6, 10},
        {{5, 5, 5, 100}, 5, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim::Median(c.values), c.median);
        EXPECT_EQ(sim::Percentile(c.values, 0.9), c.p90);
    }
    std::vector<double> twenty;
    for (int v = 20; v >= 1; --v) {
        twenty.push_back(v);
    }
    EXPECT_EQ(sim::Percentile(twenty, 0.9), 18);
}

SimOptions Tournament(std::vector<int> seats)
{
    SimOptions options;
    options.toAWinner = true;
    options.players = static_cast<int>(seats.size());
    options.seats = std::move(seats);
    options.seatsListed = true;
    options.seed = 1;
    options.jobs = 1;
    return options;
}

// Game g shifts the list by g places: over as many games as seats, every difficulty sits
// in every seat once, and player 1 (who moves first) gets each in turn.
TEST(WinnerRun, SeatsRotateOnePlaceAGame)
{
    const SimOptions options = Tournament({sim::kHard, sim::kEasy, sim::kMedium, sim::kEasy});
    const std::vector<std::vector<int>> expected = {
        {sim::kHard, sim::kEasy, sim::kMedium, sim::kEasy},
        {sim::kEasy, sim::kMedium, sim::kEasy, sim::kHard},
        {sim::kMedium, sim::kEasy, sim::kHard, sim::kEasy},
        {sim::kEasy, sim::kHard, sim::kEasy, sim::kMedium},
        {sim::kHard, sim::kEasy, sim::kMedium, sim::kEasy},
    };
    for (std::int64_t g = 0; g < static_cast<std::int64_t>(expected.size()); ++g) {
        std::vector<int> seats;
        for (int p = 1; p <= options.players; ++p) {
            seats.push_back(sim::SeatDifficulty(options, g, p));
        }
        EXPECT_EQ(seats, expected[static_cast<std::size_t>(g)]) << "game " << g;
    }
    // The games are played with those seats: the CSV names them.
    SimOptions played = options;
    played.games = 2;
    played.rounds = 2;
    const std::string csv = sim::WinnerCsv(played, sim::PlayToWinners(played));
    EXPECT_NE(csv.find("\n1,false,2,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",Hard Easy Medium Easy\n2,false,2,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",Easy Medium Easy Hard\n"), std::string::npos) << csv;
}

// Ten games of which eight finished: Hard won four, and the Easy seats the rest.
TEST(WinnerRun, TheReportCountsWinsByDifficultyWithTheirIntervals)
{
    SimOptions options = Tournament({sim::kHard, sim::kEasy, sim::kEasy, sim::kEasy});
    options.games = 10;
    options.rounds = 500;
    // Hard's seat in game k is player (4 - k mod 4) mod 4 + 1.
    const auto hardSeat = [](std::int64_t k) { return static_cast<int>((4 - k % 4) % 4) + 1; };
    sim::WinnerRun run;
    const std::vector<std::int64_t> turns = {100, 300, 200, 400, 500, 600, 700, 800};
    for (std::int64_t k = 0; k < 10; ++k) {
        sim::WinnerGame game;
        game.seed = 1 + static_cast<std::uint64_t>(k);
        game.finished = k < 8;
        game.turns = game.finished ? turns[static_cast<std::size_t>(k)] : 2000;
        game.rounds = game.turns / 4;
        // Hard wins games 0 to 3; an Easy seat the other finished ones.
        game.winner = !game.finished ? 0 : k < 4 ? hardSeat(k) : hardSeat(k) % 4 + 1;
        run.games.push_back(game);
    }
    const sim::Json report = sim::WinnerReport(options, run, 0.0);
    EXPECT_EQ(report["games_played"], 10);
    EXPECT_EQ(report["games_finished"], 8);
    EXPECT_DOUBLE_EQ(report["unfinished_share"].get<double>(), 0.2);
    EXPECT_EQ(report["arguments"]["seats"], sim::Json({"Hard", "Easy", "Easy", "Easy"}));
    EXPECT_TRUE(report["arguments"]["difficulty"].is_null());
    const sim::Json& length = report["finished_length"];
    EXPECT_DOUBLE_EQ(length["turns_mean"].get<double>(), 450.0);
    EXPECT_DOUBLE_EQ(length["turns_median"].get<double>(), 450.0);
    EXPECT_DOUBLE_EQ(length["turns_p90"].get<double>(), 800.0);

    ASSERT_EQ(report["difficulties"].size(), 2U);
    const sim::Json& hard = report["difficulties"][0];
    const sim::Json& easy = report["difficulties"][1];
    EXPECT_EQ(hard["difficulty"], "Hard");
    EXPECT_EQ(hard["seats"], 1);
    EXPECT_EQ(easy["seats"], 3);
    EXPECT_DOUBLE_EQ(hard["equal_share"].get<double>(), 0.25);
    EXPECT_DOUBLE_EQ(easy["equal_share"].get<double>(), 0.75);
    EXPECT_EQ(hard["wins"], 4);
    EXPECT_EQ(easy["wins"], 4);
    const sim::ShareInterval half = sim::WilsonInterval(4, 8);
    for (const sim::Json* record : {&hard, &easy}) {
        const int seats = (*record)["seats"].get<int>();
        EXPECT_DOUBLE_EQ((*record)["win_share"].get<double>(), 0.5);
        EXPECT_DOUBLE_EQ((*record)["win_share_low"].get<double>(), half.low);
        EXPECT_DOUBLE_EQ((*record)["win_share_high"].get<double>(), half.high);
        EXPECT_DOUBLE_EQ((*record)["win_share_per_seat"].get<double>(), 0.5 / seats);
        EXPECT_DOUBLE_EQ((*record)["win_share_per_seat_low"].get<double>(), half.low / seats);
        EXPECT_DOUBLE_EQ((*record)["win_share_per_seat_high"].get<double>(), half.high / seats);
        EXPECT_DOUBLE_EQ((*record)["unfinished_share"].get<double>(), 0.2);
    }
    EXPECT_DOUBLE_EQ(hard["won_length"]["turns_mean"].get<double>(), 250.0);
    EXPECT_DOUBLE_EQ(hard["won_length"]["turns_median"].get<double>(), 250.0);
    EXPECT_DOUBLE_EQ(hard["won_length"]["turns_p90"].get<double>(), 400.0);
    EXPECT_DOUBLE_EQ(easy["won_length"]["turns_median"].get<double>(), 650.0);

    // The summary as CSV: a line a difficulty, its lengths flattened, the run's figures after.
    const std::string csv = sim::SummaryCsv(report);
    std::istringstream lines(csv);
    std::vector<std::string> line(4);
    for (std::string& l : line) {
        std::getline(lines, l);
    }
    EXPECT_EQ(line[0],
              "difficulty,seats,equal_share,wins,win_share,win_share_low,win_share_high,win_share_per_seat,"
              "win_share_per_seat_low,win_share_per_seat_high,unfinished_share,won_length_turns_mean,"
              "won_length_turns_median,won_length_turns_p90,run_mode,run_seed,run_games,run_rounds,"
              "run_games_finished,run_unfinished_share,run_partial");
    EXPECT_EQ(line[1].substr(0, line[1].find(",0.5,")), "Hard,1,0.25,4");
    EXPECT_TRUE(line[2].starts_with("Easy,3,0.75,4,0.5,")) << line[2];
    EXPECT_TRUE(line[2].ends_with(",650.0,650.0,800.0,winner,1,10,500,8,0.2,false")) << line[2];
    EXPECT_EQ(line[3], "");

    // No game finished: no share and no length, rather than a share of 0.
    for (sim::WinnerGame& game : run.games) {
        game.finished = false;
        game.winner = 0;
    }
    const sim::Json none = sim::WinnerReport(options, run, 0.0);
    EXPECT_TRUE(none["difficulties"][0]["win_share"].is_null());
    EXPECT_TRUE(none["difficulties"][0]["win_share_low"].is_null());
    EXPECT_TRUE(none["finished_length"]["turns_median"].is_null());
    EXPECT_DOUBLE_EQ(none["unfinished_share"].get<double>(), 1.0);
}

// Each game has its own engine and seed: one thread or two play the same games.
TEST(WinnerRun, OneThreadOrTwoPlayTheSameGames)
{
    SimOptions options = Tournament({sim::kHard, sim::kEasy, sim::kEasy});
    options.games = 6;
    options.rounds = 60;
    options.seed = 40;
    const auto played = [&](int jobs) {
        SimOptions o = options;
        o.jobs = jobs;
        const sim::WinnerRun run = sim::PlayToWinners(o);
        EXPECT_FALSE(run.failure.has_value());
        EXPECT_FALSE(run.partial);
        return sim::WinnerCsv(o, run);
    };
    const std::string one = played(1);
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 7);
    EXPECT_EQ(played(2), one);
    EXPECT_EQ(played(3), one);
}

// A game of three near its end: Ann (a human seat) and Cy own hotels on two sides each,
// and Ben has $30 left, so the games played on from it finish within a few rounds.
std::string EndGameBytes(bool alreadyWon)
{
    sim::SimGame table(5, JailPolicy::Roll);
    Game& game = table.game;
    game.rules = Rules::Winner;
    game.TurnManager.AddPlayer(1, "Ann", kHuman, sim::kEasy, kNormal, 0);
    game.TurnManager.AddPlayer(2, "Ben", kComputer, sim::kEasy, kNormal, 1);
    game.TurnManager.AddPlayer(3, "Cy", kComputer, sim::kHard, kNormal, 2);
    for (int square = 1; square < 40; ++square) {
        if (!claProperty::isBuildableProperty(square)) {
            continue;
        }
        game.Properties.BuyProperty(square < 20 ? 1 : 3, square);
        game.Properties.UpdatePropertyStatus(square, kHotel);
    }
    game.Accounts.Transfer(game.TurnManager.GetPlayer(2), Ledger::kBank, kStartMoney - 30);
    if (alreadyWon) {
        // Ben and Cy went out; Ann is left.
        for (int out : {2, 3}) {
            table.flow.GoBankrupt(*game.TurnManager.GetPlayer(out));
        }
    }
    const SavedBytes saved = SaveGame(game);
    EXPECT_EQ(saved.fault, "");
    return saved.bytes;
}

std::string WriteSaved(const std::string& name, const std::string& bytes)
{
    const std::string path = (TestFolder() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(WinnerRun, ASavedGamePlaysOnToEachPlayersChanceOfWinning)
{
    SimOptions options;
    options.toAWinner = true;
    options.from = WriteSaved("end.zelvar", EndGameBytes(false));
    options.games = 40;
    options.rounds = 200;
    options.jobs = 2;
    options.humansAs = sim::kHard;
    const sim::OpenedStart opened = sim::OpenSavedStart(options);
    ASSERT_TRUE(opened.start.has_value()) << opened.fault;
    const sim::WinnerRun run = sim::PlayToWinners(options, &*opened.start);
    ASSERT_FALSE(run.failure.has_value()) << run.failure->what;
    const sim::Json report = sim::SavedStartReport(options, *opened.start, run, 0.0);
    EXPECT_EQ(report["mode"], "from");
    EXPECT_EQ(report["saved_game"]["rules"], "winner");
    EXPECT_EQ(report["arguments"]["humans_as"], "Hard");
    const std::int64_t finished = report["games_finished"].get<std::int64_t>();
    EXPECT_GT(finished, 30);
    const sim::Json& players = report["players"];
    ASSERT_EQ(players.size(), 3U);
    const std::vector<std::string> names = {"Ann", "Ben", "Cy"};
    const std::vector<std::string> playsAs = {"Hard", "Easy", "Hard"};
    double shares = 0;
    std::int64_t wins = 0;
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(players[p]["number"], p + 1);
        EXPECT_EQ(players[p]["name"], names[p]);
        EXPECT_EQ(players[p]["plays_as"], playsAs[p]);
        EXPECT_EQ(players[p]["human"], p == 0);
        shares += players[p]["win_share"].get<double>();
        wins += players[p]["wins"].get<std::int64_t>();
        EXPECT_LE(players[p]["win_share_low"].get<double>(), players[p]["win_share"].get<double>());
        EXPECT_GE(players[p]["win_share_high"].get<double>(), players[p]["win_share"].get<double>());
    }
    EXPECT_NEAR(shares, 1.0, 1e-12);
    const std::string summary = sim::SummaryCsv(report);
    EXPECT_TRUE(summary.starts_with("number,name,plays_as,human,out,wins,win_share,")) << summary;
    EXPECT_NE(summary.find("\n3,Cy,Hard,false,false,"), std::string::npos) << summary;
    EXPECT_EQ(wins, finished);
    // Ben, with $30 against two hotel owners, hardly ever wins; both owners do at times.
    EXPECT_GT(players[0]["wins"].get<int>(), 0);
    EXPECT_GT(players[2]["wins"].get<int>(), 0);

    // Each game throws its own dice: the games are not one game forty times over.
    std::set<std::int64_t> lengths;
    for (const sim::WinnerGame& game : run.games) {
        lengths.insert(game.turns);
    }
    EXPECT_GT(lengths.size(), 5U);
    // And the same seed throws the same dice, whatever the threads.
    SimOptions oneThread = options;
    oneThread.jobs = 1;
    EXPECT_EQ(sim::WinnerCsv(oneThread, sim::PlayToWinners(oneThread, &*opened.start), &*opened.start),
              sim::WinnerCsv(options, run, &*opened.start));
}

// Every refusal of the saved-game reader is the program's message, with status 2 and no
// report; so is a game that is already won.
TEST(WinnerRun, ASavedGameThatCannotBePlayedOnIsRefused)
{
    const std::filesystem::path folder = TestFolder();
    const std::string won = EndGameBytes(true);
    const std::string good = EndGameBytes(false);
    std::string newer = good;
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
    struct Case {
        std::string name;
        std::string bytes;  // none: the file is not there
        std::string fault;  // when the reader gives none
    };
    const std::vector<Case> cases = {
        {"missing.zelvar", "", ""},
        {"malformed.zelvar", "{\"format\": ", ""},
        {"other.zelvar", "{\"format\": \"elsewhere\"}", ""},
        {"newer.zelvar", newer, ""},
        {"won.zelvar", won, "the game is already won by Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        if (!c.bytes.empty()) {
            std::ofstream(path, std::ios::binary) << c.bytes;
        }
        const std::string fault = c.fault.empty() ? ReadSavedGameFile(path).fault : c.fault;
        ASSERT_NE(fault, "");
        const ProgramRun run = RunProgram(kSimProgram, {"--from", path, "--games", "3", "--quiet"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "zelvar-sim: cannot play on from \"" + path + "\": " + fault + "\n");
    }
    // A folder is no saved game either.
    const ProgramRun folderRun = RunProgram(kSimProgram, {"--from", folder.string(), "--quiet"});
    EXPECT_EQ(folderRun.exitCode, 2);
    EXPECT_NE(folderRun.err.find(ReadSavedGameFile(folder.string()).fault), std::string::npos) << folderRun.err;
}

// The endless game is played on under the winner rules, and says so.
TEST(WinnerRun, AnEndlessSavedGameIsPlayedOnToAWinner)
{
    std::string bytes = EndGameBytes(false);
    bytes.replace(bytes.find("\"rules\": \"winner\""), 17, "\"rules\": \"endless\"");
    const std::string path = WriteSaved("endless.zelvar", bytes);
    const ProgramRun run = RunProgram(kSimProgram, {"--from", path, "--games", "4", "--rounds", "100", "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("saved under the endless rules; it is played on under the rules that end with one "
                           "player left"),
              std::string::npos)
        << run.err;
    const sim::Json report = sim::Json::parse(run.out);
    EXPECT_EQ(report["saved_game"]["rules"], "endless");
    EXPECT_EQ(report["saved_game"]["played_on_under"], "winner");
    EXPECT_EQ(report["players"][0]["plays_as"], "Medium");  // --humans-as by default
    EXPECT_GT(report["games_finished"].get<int>(), 0);
}

}  // namespace
}  // namespace zelvar::testing
