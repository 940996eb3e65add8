// The simulator's command line: what it accepts, and the words it refuses the rest with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunProgram.h"
#include "SimOptions.h"
#include "model/Version.h"

namespace zelvar::testing {
namespace {

using sim::ParsedArguments;
using sim::ParseSimArguments;

ParsedArguments Parse(std::vector<std::string> arguments)
{
    // The program name goes in first so the options start at index 1, as in the argv a real
    // process receives.
    arguments.insert(arguments.begin(), "zelvar-sim");
    // These pointers are taken after the insert, so its reallocation cannot move them. They stay
    // valid while `arguments` lives unchanged, which holds until ParseSimArguments returns.
    std::vector<const char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(a.c_str());
    }
    return ParseSimArguments(static_cast<int>(argv.size()), argv.data());
}

// One command line the parser must refuse. `reason` is matched with find, so a fragment suffices:
// "not \"1e6\"" checks only that the refused value is quoted back.
struct Refusal {
    std::vector<std::string> arguments;
    std::string reason;
};

TEST(SimArguments, RefusesWithTheReasonAndExitTwo)
{
    // 9999999999999999999 fits in 64 bits yet exceeds the 10^12 bound, while the 23-digit value
    // overflows; both must draw the same words. "0x10", " 5" and "1e6" show that no base prefix,
    // leading space or exponent is read. The seed that is three below the largest passes with
    // three games in the success test, while the largest with two games is refused, so each
    // further game appears to need the next seed.
    const std::vector<Refusal> refusals = {
        {{"--players", "1"}, "--players must be a whole number from 2 to 11, not \"1\""},
        {{"--players", "12"}, "--players must be a whole number from 2 to 11"},
        {{"--turns", "9999999999999999999"}, "--turns must be a whole number from 1 to 1000000000000"},
        {{"--turns", "99999999999999999999999"}, "--turns must be a whole number"},
        {{"--turns", "0"}, "--turns must be a whole number"},
        {{"--turns", "1e6"}, "not \"1e6\""},
        {{"--turns", " 5"}, "--turns must be a whole number"},
        {{"--seed", "-1"}, "--seed must be a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"--seed", "18446744073709551616"}, "--seed must be a whole number"},
        {{"--seed", "0x10"}, "--seed must be a whole number"},
        {{"--seed", "18446744073709551615", "--games", "2"}, "would pass the largest seed"},
        {{"--games", "x"}, "--games must be a whole number from 1 to 1000000, not \"x\""},
        {{"--jobs", "0"}, "--jobs must be a whole number from 1 to 1024"},
        {{"--jail", "never"}, "--jail must be roll, pay or card, not \"never\""},
        {{"--turns"}, "--turns needs a value"},
        {{"--jail"}, "--jail needs a value"},
        {{"--turns", "--quiet"}, "--turns needs a value"},
        {{"--turns", "5", "--turns", "6"}, "--turns was given more than once"},
        {{"--jail", "pay", "--jail", "pay"}, "--jail was given more than once"},
        {{"--quiet", "--quiet"}, "--quiet was given more than once"},
        {{"--quiet=1"}, "--quiet takes no value"},
        {{"--quiet=true"}, "--quiet takes no value"},
        {{"--quiet=false"}, "--quiet takes no value"},
        {{"--exact=true"}, "--exact takes no value"},
        {{"--speed", "3"}, "unknown option \"--speed\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"7"}, "unexpected argument \"7\""},
        {{"--exact", "--seed", "3"}, "--seed belongs to a sampled run and cannot go with --exact"},
        {{"--exact", "--turns", "3"}, "--turns belongs to a sampled run"},
        {{"--skip", "-1"}, "--skip must be a whole number from 0 to 1000000000000, not \"-1\""},
        {{"--exact", "--skip", "3"}, "--skip belongs to a sampled run"},
        {{"--format", "xml"}, "--format must be json, csv, groups-csv or summary-csv, not \"xml\""},
        {{"--format", "summary-csv"}, "--format summary-csv belongs to --rules winner and --from"},
        {{"-o"}, "--output needs a value"},
        {{"-o", "a.json", "--output", "b.json"}, "--output was given more than once"},
        // Seats by difficulty, and games played on from a saved game.
        {{"--rules", "winner", "--players", "hard,expert"},
         "--players names an unknown difficulty \"expert\": a seat is easy, medium or hard"},
        {{"--rules", "winner", "--players", "hard,,easy"}, "--players names an unknown difficulty \"\""},
        {{"--rules", "winner", "--players", "hard,easy,"}, "--players names an unknown difficulty \"\""},
        {{"--rules", "winner", "--players", "-3"}, "--players names an unknown difficulty \"-3\""},
        {{"--rules", "winner", "--players", "hard"}, "--players lists 1 seat, but a game has 2 to 11 players"},
        {{"--rules", "winner", "--players", "easy,easy,easy,easy,easy,easy,easy,easy,easy,easy,easy,easy"},
         "--players lists more than 11 seats, but a game has 2 to 11 players"},
        {{"--rules", "winner", "--players", "0"}, "--players must be a whole number from 2 to 11, not \"0\""},
        {{"--players", "hard,easy"}, "--players \"hard,easy\" names difficulties, which belong to --rules winner"},
        {{"--humans-as", "hard"}, "--humans-as belongs to --from"},
        {{"--rules", "winner", "--humans-as", "easy"}, "--humans-as belongs to --from"},
        {{"--from", "a.zelvar", "--humans-as", "expert"}, "--humans-as must be easy, medium or hard, not \"expert\""},
        {{"--from", "a.zelvar", "--humans-as"}, "--humans-as needs a value"},
        {{"--from"}, "--from needs a value"},
        {{"--from", "a.zelvar", "--from", "b.zelvar"}, "--from was given more than once"},
        {{"--from", "a.zelvar", "--players", "3"}, "--players cannot go with --from"},
        {{"--from", "a.zelvar", "--players", "hard,easy"}, "--players cannot go with --from"},
        {{"--from", "a.zelvar", "--rules", "endless"}, "--rules endless cannot go with --from"},
        {{"--from", "a.zelvar", "--turns", "9"}, "--turns cannot go with --from, whose games end by themselves"},
        {{"--from", "a.zelvar", "--exact"}, "--exact cannot go with --from"},
        {{"--from", "a.zelvar", "--format", "groups-csv"}, "--format groups-csv cannot go with --from"},
    };
    for (const Refusal& r : refusals) {
        const ParsedArguments parsed = Parse(r.arguments);
        // The arguments joined with spaces, so a failing case names its own command line in the
        // trace.
        std::string shown;
        for (const std::string& a : r.arguments) {
            shown += a + " ";
        }
        SCOPED_TRACE(shown);
        // A refusal yields no options and exit status 2. On a mismatch, the whole error is printed
        // beside the missing fragment.
        EXPECT_FALSE(parsed.options.has_value());
        EXPECT_EQ(parsed.exitCode, 2);
        EXPECT_NE(parsed.error.find(r.reason), std::string::npos) << parsed.error;
    }
}

TEST(SimArguments, ALongBadValueIsCutInTheMessage)
{
    // 120000 digits stand in for a value far too long to echo whole. The cases cover an option's
    // value, an "--x=value" value, an unknown long option and a stray argument.
    const std::string huge(120'000, '7');
    const std::vector<std::vector<std::string>> cases = {
        {"--turns", huge}, {"--jail", huge}, {"--format", huge}, {"--" + huge}, {huge}, {"--turns=" + huge},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const ParsedArguments parsed = Parse(arguments);
        SCOPED_TRACE(parsed.error.substr(0, 300));
        EXPECT_EQ(parsed.exitCode, 2);
        // Whichever path refuses it, the message stays under 400 bytes, so the value must be cut.
        EXPECT_LT(parsed.error.size(), 400u);
        // The cut value ends in an ellipsis and its closing quote, then a parenthesised number
        // starting "1200", as the length 120000 would.
        EXPECT_NE(parsed.error.find("...\" (1200"), std::string::npos);
    }
}

TEST(SimArguments, TakesWholeNumbersAsTheyAreWritten)
{
    // A single line sets every value option at once, so one parse checks each field; "010" guards
    // against octal reading.
    const ParsedArguments parsed =
        Parse({"--players", "11", "--turns", "010", "--games", "3", "--seed", "18446744073709551613",
               "--jail", "card", "--jobs", "3", "--quiet", "--skip", "44", "--format", "groups-csv", "-o", "x.csv"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->players, 11);
    EXPECT_EQ(parsed.options->turns, 10);  // decimal, not octal
    EXPECT_EQ(parsed.options->games, 3);
    EXPECT_EQ(parsed.options->seed, 18446744073709551613ULL);  // the largest that leaves room for three games
    EXPECT_EQ(parsed.options->jail, JailPolicy::Card);
    EXPECT_EQ(parsed.options->jobs, 3);
    EXPECT_TRUE(parsed.options->quiet);
    EXPECT_EQ(parsed.options->skip, 44);
    EXPECT_EQ(parsed.options->format, sim::OutputFormat::GroupsCsv);
    EXPECT_EQ(parsed.options->output, "x.csv");

    // An empty command line is accepted, and its defaults come from the parser rather than from
    // the caller.
    const ParsedArguments defaults = Parse({});
    ASSERT_TRUE(defaults.options.has_value());
    EXPECT_EQ(defaults.options->jobs, sim::DefaultJobs());
    EXPECT_EQ(defaults.options->players, 4);
    EXPECT_FALSE(defaults.options->exact);
}

// A seat count fills every seat with kEasy and leaves seatsListed false. A comma list, allowed
// only under --rules winner, sets each seat and seatsListed.
TEST(SimArguments, SeatsAreACountOrTheirDifficulties)
{
    struct Case {
        std::vector<std::string> arguments;
        std::vector<int> seats;
        bool listed;
    };
    // Difficulty names match in any letter case ("HARD,Medium"). Eleven listed seats, the upper
    // bound, are still accepted, and `players` always equals the number of seats.
    const std::vector<Case> cases = {
        {{}, {sim::kEasy, sim::kEasy, sim::kEasy, sim::kEasy}, false},
        {{"--players", "2"}, {sim::kEasy, sim::kEasy}, false},
        {{"--rules", "winner", "--players", "3"}, {sim::kEasy, sim::kEasy, sim::kEasy}, false},
        {{"--rules", "winner", "--players", "hard,easy,easy,easy"}, {sim::kHard, sim::kEasy, sim::kEasy, sim::kEasy}, true},
        {{"--rules", "winner", "--players", "HARD,Medium"}, {sim::kHard, sim::kMedium}, true},
        {{"--rules", "winner", "--players", "easy,easy,easy,easy,easy,easy,easy,easy,easy,easy,hard"},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, sim::kHard}, true},
    };
    for (const Case& c : cases) {
        const ParsedArguments parsed = Parse(c.arguments);
        ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
        EXPECT_EQ(parsed.options->seats, c.seats);
        EXPECT_EQ(parsed.options->players, static_cast<int>(c.seats.size()));
        EXPECT_EQ(parsed.options->seatsListed, c.listed);
    }

    // --from accepts --games, --humans-as and --jobs, and turns on toAWinner even though --rules
    // winner is not given.
    const ParsedArguments from = Parse({"--from", "a.zelvar", "--games", "7", "--humans-as", "EASY", "--jobs", "2"});
    ASSERT_TRUE(from.options.has_value()) << from.error;
    EXPECT_EQ(from.options->from, "a.zelvar");
    EXPECT_EQ(from.options->humansAs, sim::kEasy);
    EXPECT_TRUE(from.options->toAWinner);
    // Without --humans-as the default is kMedium, and --rules winner may go with --from, unlike
    // --rules endless.
    const ParsedArguments byDefault = Parse({"--from", "a.zelvar", "--rules", "winner"});
    ASSERT_TRUE(byDefault.options.has_value()) << byDefault.error;
    EXPECT_EQ(byDefault.options->humansAs, sim::kMedium);
}

TEST(SimArguments, HelpAndVersionGoToStdoutAndExitZero)
{
    // Help is not an error: exit 0, no options, and the text returned in `output` for the caller
    // to print.
    const ParsedArguments help = Parse({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_FALSE(help.options.has_value());
    // Besides each option, the help must show a seat list example and say that --from replaces the
    // saved dice.
    for (const char* option : {"--players", "--turns", "--games", "--seed", "--jail", "--jobs", "--quiet",
                               "--exact", "--version", "--from", "--humans-as", "hard,easy,easy,easy",
                               "replaces the saved dice"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    const ParsedArguments version = Parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version line is exactly the program name, the version constant and a newline.
    EXPECT_EQ(version.output, "zelvar-sim " + std::string(zelvar::kVersion) + "\n");
}

// Every option the help names, as the manual page writes it ("\-\-skip"), and the exit
// statuses after Ctrl+C and SIGTERM.
TEST(SimArguments, TheManualPageNamesEveryOption)
{
    // The help from the parser is checked against the manual page, which must name at least 16 of
    // its options.
    EXPECT_GE(ExpectManualNamesEveryOption(Parse({"--help"}).output, kSimManual), 16);
    const std::string manual = ReadFile(std::string(kSimManual));
    // 130 and 143 are 128 plus SIGINT's 2 and SIGTERM's 15, the statuses the shell reports for
    // those signals.
    for (const char* status : {"130", "143"}) {
        EXPECT_NE(manual.find(status), std::string::npos) << status;
    }
}

TEST(SimArguments, TheProgramNamesTheFaultOnStderrAndPrintsNoJson)
{
    // The built program is run here rather than the parser, so the message's route is tested too:
    // stderr with the program name in front, exit 2, and nothing on stdout.
    const ProgramRun run = RunProgram(kSimProgram, {"--turns", "9999999999999999999"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("zelvar-sim: --turns must be a whole number"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zelvar::testing
