/*
 * Turns zelvar-sim's command line into a SimOptions or into the text the program should print or
 * refuse with. Each value option goes through AddValue, which lets it appear bare or repeated and
 * runs a check that may rewrite the text, such as plain digits for numbers. After CLI11 has
 * parsed, help and version become output, and its errors are reworded with exit code 2. Then come
 * stray arguments, repeats, missing values and values given to flags. Last, the checked names
 * become enums and combinations of options that do not belong together are refused. ReadPlayers
 * runs twice: as a check during parsing, with its results thrown away, and again afterwards to
 * fill players and seats.
 */
#include "SimOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Echo.h"
#include "model/BoardData.h"
#include "model/Version.h"

namespace zelvar::sim {

namespace {

// A whole number in plain decimal digits: no sign, no spaces, no other base. CLI11's own
// conversion would take "010" as octal and wrap "-1" round to the largest number.
std::optional<std::uint64_t> ParseWhole(std::string_view text)
{
    // from_chars with base 10 on an unsigned type takes no sign, no leading spaces and no prefix,
    // so "-1" and " 5" fail. It also reads "010" as ten, and it reports a number past 2^64-1 as
    // out of range rather than wrapping.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // The empty check keeps a missing value apart, and ptr != end refuses trailing text: "12x"
    // stops at the x and is turned down rather than read as 12.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Checks a value as it is read. The text handed on is the number in plain digits, so
// that CLI11 stores exactly what was checked.
CLI::Validator WholeNumber(std::uint64_t low, std::uint64_t high)
{
    // Built once and captured, so every refusal names the same bounds, such as "1 to 1000000".
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            if (text.empty()) {
                return "needs a value";
            }
            const auto value = ParseWhole(text);
            if (!value || *value < low || *value > high) {
                return "must be a whole number from " + range + ", not " + Echoed(text);
            }
            // CLI11 then converts this canonical text, so "007" reaches it as "7" and cannot be
            // taken as octal.
            text = std::to_string(*value);
            return {};
        },
        "");
}

CLI::Validator OneOf(std::vector<std::string> names)
{
    std::string list;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Joins the names as English: {"roll", "pay", "card"} gives "roll, pay or card", and two
        // names give "endless or winner".
        list += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k];
    }
    return CLI::Validator(
        [names, list](std::string& text) -> std::string {
            if (text.empty()) {
                return "needs a value";
            }
            // The match is exact and case-sensitive, unlike the difficulty names.
            for (const std::string& name : names) {
                if (text == name) {
                    return {};
                }
            }
            return "must be " + list + ", not " + Echoed(text);
        },
        "");
}

// Any text but none: a file's name.
CLI::Validator AnyText()
{
    return CLI::Validator([](std::string& text) { return text.empty() ? "needs a value" : ""; }, "");
}

// A difficulty in any case ("hard", "Hard"), as its code; none for another word.
std::optional<int> DifficultyCode(std::string_view text)
{
    // The code is the name's index in kDifficultyNames. Both sides go through tolower as unsigned
    // char, so "HARD" and "hard" match the same entry, and a byte above 127 does not reach tolower
    // as a negative value.
    for (std::size_t code = 0; code < kDifficultyNames.size(); ++code) {
        const std::string_view name = kDifficultyNames[code];
        if (text.size() == name.size() &&
            std::equal(text.begin(), text.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return static_cast<int>(code);
        }
    }
    return std::nullopt;
}

constexpr const char* kDifficultyWords = "easy, medium or hard";

// --players: a count of Easy seats, or the seats' difficulties in a comma list. Answers why
// the text is neither, or nothing.
std::string ReadPlayers(const std::string& text, int& players, std::vector<int>& seats)
{
    // Only a successful read writes players and seats; every refusal leaves them as they were.
    const std::string range = std::to_string(kMinPlayers) + " to " + std::to_string(kMaxPlayers);
    if (text.empty()) {
        return "needs a value";
    }
    // A string of digits only is a count. One too long for 64 bits fails ParseWhole and gets the
    // same range message as one merely too large.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const auto count = ParseWhole(text);
        if (!count || *count < kMinPlayers || *count > kMaxPlayers) {
            return "must be a whole number from " + range + ", not " + Echoed(text);
        }
        players = static_cast<int>(*count);
        // A bare count makes every seat kEasy.
        seats.assign(static_cast<std::size_t>(players), kEasy);
        return {};
    }
    std::vector<int> listed;
    // Splits on commas, with the end of the text standing in for the last comma. "hard,easy" gives
    // the words "hard" and "easy", while an empty word from ",," or a trailing comma matches no
    // difficulty and is refused.
    for (std::size_t start = 0;;) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view word = std::string_view(text).substr(start, comma - start);
        const auto code = DifficultyCode(word);
        if (!code) {
            return "names an unknown difficulty " + Echoed(word) + ": a seat is " + kDifficultyWords;
        }
        listed.push_back(*code);
        // Reading stops as soon as one name more than kMaxPlayers is listed, so a huge list is not
        // read to its end. The size is then past the limit and the message below says "more than"
        // the limit.
        if (listed.size() > static_cast<std::size_t>(kMaxPlayers) || comma == text.size()) {
            break;
        }
        start = comma + 1;
    }
    if (listed.size() < static_cast<std::size_t>(kMinPlayers) || listed.size() > static_cast<std::size_t>(kMaxPlayers)) {
        // One name, such as "hard", gives "lists 1 seat, but a game has ..."; too many gives
        // "lists more than N seats".
        return "lists " + std::string(listed.size() > static_cast<std::size_t>(kMaxPlayers) ? "more than " : "") +
               std::to_string(std::min<std::size_t>(listed.size(), kMaxPlayers)) + " seat" +
               (listed.size() == 1 ? "" : "s") + ", but a game has " + range + " players";
    }
    players = static_cast<int>(listed.size());
    seats = std::move(listed);
    return {};
}

// A value option that CLI11 lets stand without its value or twice, so that the checks
// below can say which of the two went wrong.
template <typename T>
CLI::Option* AddValue(CLI::App& app, const std::string& name, T& target, const std::string& text,
                      const CLI::Validator& check, const std::string& typeName)
{
    // Zero or one value per use, with every use kept, lets count() and results() show a bare
    // option or a repeat to the checks after parsing. transform runs the check and keeps any text
    // it rewrites.
    return app.add_option(name, target, text)
        ->type_name(typeName)
        ->expected(0, 1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->transform(check);
}

// CLI11's words for a refusal, in the program's own.
std::string Reworded(std::string message)
{
    // A failed check: "--turns: <reason>".
    const auto colon = message.find(": ");
    // Only messages that begin with an option name are touched: the first ": " becomes a space, so
    // "--turns: must be ..." reads "--turns must be ...".
    if (colon != std::string::npos && message.rfind("--", 0) == 0) {
        message.replace(colon, 2, " ");
    }
    // A value given to a flag: "quiet was given a disallowed flag override".
    const auto override = message.find(" was given a disallowed flag override");
    // The whole message is replaced, so "quiet was given a disallowed flag override" becomes
    // "--quiet takes no value".
    if (override != std::string::npos) {
        message = "--" + message.substr(0, override) + " takes no value";
    }
    return message;
}

}  // namespace

std::string DifficultyName(int difficulty)
{
    // A code outside the table falls back to "Easy" rather than failing.
    return difficulty >= 0 && difficulty < static_cast<int>(kDifficultyNames.size())
               ? std::string(kDifficultyNames[static_cast<std::size_t>(difficulty)])
               : "Easy";
}

std::string JailPolicyName(JailPolicy policy)
{
    // Roll and any value outside the three listed all end at "roll".
    switch (policy) {
    case JailPolicy::Pay: return "pay";
    case JailPolicy::Card: return "card";
    case JailPolicy::Roll: break;
    }
    return "roll";
}

int DefaultJobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency answers 0 when it cannot tell, which gives one job; otherwise the count
    // is capped at kMaxJobs.
    return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMaxJobs));
}

ParsedArguments ParseSimArguments(int argc, const char* const* argv)
{
    SimOptions options;
    // Set before --jobs is bound, so a run without the option keeps this default.
    options.jobs = DefaultJobs();
    std::string jailName = "roll";
    std::string formatName = "json";
    std::string rulesName = "endless";
    std::string output;
    // Starts as the default count in digits, so the ReadPlayers call after parsing reads a count
    // when --players is absent.
    std::string playersText = std::to_string(options.players);
    std::string humansAsText = "medium";

    CLI::App app(
        "Plays computer-only games of Zelvar with no screen, or works out exactly where the "
        "tokens land in the long run, and prints one JSON object.",
        "zelvar-sim");
    app.set_version_flag("--version", "zelvar-sim " + std::string(kVersion), "Print the version and exit");
    // Unknown arguments are kept rather than thrown, so the checks after parsing can refuse the
    // first one in the program's own words.
    app.allow_extras();
    app.get_formatter()->column_width(26);

    std::vector<CLI::Option*> values;
    // This check only judges the text; its count and seats are thrown away, and the real values
    // are read after parsing.
    values.push_back(AddValue(
        app, "--players", playersText,
        "Computer players per game, 2 to 11 (default 4); under --rules winner also the seats' "
        "difficulties in a list, such as hard,easy,easy,easy, rotated one seat a game",
        CLI::Validator(
            [](std::string& text) {
                int count = 0;
                std::vector<int> seats;
                return ReadPlayers(text, count, seats);
            },
            ""),
        "N|LIST"));
    values.push_back(AddValue(app, "--turns", options.turns,
                              "Turns per game, up to 10^12; a turn is one player's turn (default 1000)",
                              WholeNumber(1, kMaxTurns), "N"));
    values.push_back(AddValue(app, "--skip", options.skip,
                              "Turns each game plays first and leaves out of the counts, up to 10^12 "
                              "(default 0): a burn-in, as every token starts on Go",
                              WholeNumber(0, kMaxTurns), "N"));
    values.push_back(AddValue(app, "--games", options.games, "Games to play, up to 10^6 (default 1)",
                              WholeNumber(1, kMaxGames), "N"));
    values.push_back(AddValue(app, "--seed", options.seed,
                              "Seed of the first game, 0 to 2^64-1 (default 1); game k plays with seed + k",
                              WholeNumber(0, std::numeric_limits<std::uint64_t>::max()), "S"));
    values.push_back(
        AddValue(app, "--jail", jailName,
                 "Every player's answer in jail (default roll); card uses a held card, else pays",
                 OneOf({"roll", "pay", "card"}), "roll|pay|card"));
    values.push_back(AddValue(app, "--rules", rulesName,
                              "endless: games of --turns turns (default); winner: each game played "
                              "until one player is left, or --rounds rounds",
                              OneOf({"endless", "winner"}), "endless|winner"));
    values.push_back(AddValue(app, "--rounds", options.rounds,
                              "Under --rules winner, the rounds a game may last before it counts as "
                              "unfinished, up to 10^9 (default 1000)",
                              WholeNumber(1, 1'000'000'000), "N"));
    values.push_back(AddValue(app, "--from", options.from,
                              "Play the saved game FILE on from where it stands, --games times under the "
                              "winner rules, each with dice of its own: game k replaces the saved dice "
                              "with those of seed + k (the decks keep their saved order)",
                              AnyText(),
                              "FILE"));
    values.push_back(AddValue(app, "--humans-as", humansAsText,
                              "With --from, the difficulty the saved game's human seats are played at "
                              "(default medium)",
                              CLI::Validator(
                                  [](std::string& text) -> std::string {
                                      if (text.empty()) {
                                          return "needs a value";
                                      }
                                      return DifficultyCode(text) ? "" : "must be " + std::string(kDifficultyWords) +
                                                                             ", not " + Echoed(text);
                                  },
                                  ""),
                              "easy|medium|hard"));
    values.push_back(AddValue(app, "--format", formatName,
                              "json: the whole report (default); csv: its table of squares, one line a "
                              "square (under --rules winner and --from, one line a game); groups-csv: its "
                              "table of groups; summary-csv: under --rules winner and --from, one line for "
                              "each difficulty or player",
                              OneOf({"json", "csv", "groups-csv", "summary-csv"}), "json|csv|groups-csv|summary-csv"));
    values.push_back(AddValue(app, "-o,--output", output,
                              "Write to FILE, whole or not at all, instead of stdout; an existing FILE "
                              "must be a regular file",
                              AnyText(),
                              "FILE"));
    values.push_back(AddValue(app, "--jobs", options.jobs,
                              "Games played at once, one thread each (default: one per core, " +
                                  std::to_string(DefaultJobs()) + " here)",
                              WholeNumber(1, kMaxJobs), "N"));
    std::vector<CLI::Option*> flags;
    flags.push_back(
        app.add_flag("--quiet", options.quiet, "No progress bar on the terminal")->disable_flag_override());
    flags.push_back(app.add_flag("--exact", options.exact,
                                 "Work out the long-run landing shares instead of playing (--jail; --players "
                                 "for card)")
                        ->disable_flag_override());
    app.footer(
        "Prints one JSON object on stdout (or with --format a table as CSV); the README lists its "
        "fields. Ctrl+C (or SIGTERM) during a run writes the report of the turns played so far, "
        "marked \"partial\", and exits with status 130 (143). Exit status: 0 done, 1 a failed check "
        "or write, 2 a bad argument, output file or saved game.");

    ParsedArguments parsed;
    try {
        // Help, version and parse errors all arrive as exceptions here and are turned into a
        // returned ParsedArguments; none escapes.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parsed.output = app.help();
        parsed.outputName = "the help";
        return parsed;
    } catch (const CLI::CallForAllHelp&) {
        parsed.output = app.help("", CLI::AppFormatMode::All);
        parsed.outputName = "the help";
        return parsed;
    } catch (const CLI::CallForVersion& e) {
        parsed.output = std::string(e.what()) + "\n";
        parsed.outputName = "the version";
        return parsed;
    } catch (const CLI::ParseError& e) {
        // Every CLI11 refusal means a bad argument, which is exit status 2.
        parsed.exitCode = 2;
        parsed.error = Reworded(e.what());
        return parsed;
    }

    // Each refusal returns a copy of parsed with only the exit code and the error set, so options
    // stay at their defaults.
    auto refuse = [&parsed](std::string message) {
        parsed.exitCode = 2;
        parsed.error = std::move(message);
        return parsed;
    };
    const std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) {
        const std::string& first = extras.front();
        // Only the first stray argument is named. A leading '-' means an unknown option, as in
        // "--turn"; anything else is an unexpected argument.
        return refuse(first.rfind('-', 0) == 0 ? "unknown option " + Echoed(first)
                                               : "unexpected argument " + Echoed(first));
    }
    for (CLI::Option* option : values) {
        // TakeAll keeps every use, so "--games 2 --games 3" shows as a count of 2 here.
        if (option->count() > 1) {
            return refuse(option->get_name() + " was given more than once");
        }
        // An option given with no value, such as "--turns" at the end of the line, counts once but
        // has no result or an empty one.
        if (option->count() == 1 && (option->results().empty() || option->results().front().empty())) {
            return refuse(option->get_name() + " needs a value");
        }
    }
    for (CLI::Option* option : flags) {
        if (option->count() > 1) {
            return refuse(option->get_name() + " was given more than once");
        }
        // CLI11 lets "--quiet=true" through as the flag's own value while it refuses
        // "--quiet=false": a flag takes no value at all.
        for (int i = 1; i < argc; ++i) {
            // The raw arguments are scanned for "--quiet=" in any form, because CLI11 would accept
            // "--quiet=true".
            if (std::string_view(argv[i]).starts_with(option->get_name() + "=")) {
                return refuse(option->get_name() + " takes no value");
            }
        }
    }
    // OneOf has already limited the names, so the last branch of each chain stands for "roll" and
    // "json".
    options.jail = jailName == "pay"    ? JailPolicy::Pay
                   : jailName == "card" ? JailPolicy::Card
                                        : JailPolicy::Roll;
    options.format = formatName == "csv"          ? OutputFormat::Csv
                     : formatName == "groups-csv" ? OutputFormat::GroupsCsv
                     : formatName == "summary-csv" ? OutputFormat::SummaryCsv
                                                  : OutputFormat::Json;
    options.output = output;
    options.toAWinner = rulesName == "winner";
    // Its reason is ignored, because the check has already accepted this text, or it is still the
    // default count.
    static_cast<void>(ReadPlayers(playersText, options.players, options.seats));
    // Any character other than a digit means a list of difficulties, even a list of one name.
    options.seatsListed = playersText.find_first_not_of("0123456789") != std::string::npos;
    // The fallback to kMedium is not reached when --humans-as was given, since its check accepts
    // only known names.
    options.humansAs = DifficultyCode(humansAsText).value_or(kMedium);
    const bool fromSaved = app.count("--from") > 0;
    if (app.count("--humans-as") > 0 && !fromSaved) {
        return refuse("--humans-as belongs to --from");
    }
    if (fromSaved) {
        if (app.count("--players") > 0) {
            return refuse("--players cannot go with --from: the saved game has its own players");
        }
        // "--rules winner" next to --from is allowed as saying the same thing; only endless is
        // refused.
        if (app.count("--rules") > 0 && !options.toAWinner) {
            return refuse("--rules endless cannot go with --from, which plays the saved game on to a winner");
        }
        options.toAWinner = true;
    }
    // This runs after --from has forced winner rules. A list of seats passes with --from here, but
    // --players with --from was already refused above.
    if (options.seatsListed && !options.toAWinner) {
        return refuse("--players " + Echoed(playersText) +
                      " names difficulties, which belong to --rules winner; give a count for --rules endless");
    }
    if (options.toAWinner) {
        const std::string rules = fromSaved ? "--from" : "--rules winner";
        // Under winner rules a game ends by itself, so turn counts and the exact chain have no
        // meaning; --exact is refused here too.
        for (const char* endlessOnly : {"--turns", "--skip", "--exact"}) {
            if (app.count(endlessOnly) > 0) {
                return refuse(std::string(endlessOnly) + " cannot go with " + rules + ", whose games end by themselves");
            }
        }
        if (options.format == OutputFormat::GroupsCsv) {
            return refuse("--format groups-csv cannot go with " + rules + ": its CSV is a line a game");
        }
    } else if (app.count("--rounds") > 0) {
        return refuse("--rounds belongs to --rules winner");
    } else if (options.format == OutputFormat::SummaryCsv) {
        return refuse("--format summary-csv belongs to --rules winner and --from, whose reports have one");
    }

    if (options.exact) {
        // The exact chain plays no games, so the options that shape games are refused; --jobs and
        // --players stay allowed.
        for (const char* sampledOnly : {"--turns", "--skip", "--games", "--seed"}) {
            if (app.count(sampledOnly) > 0) {
                return refuse(std::string(sampledOnly) +
                              " belongs to a sampled run and cannot go with --exact");
            }
        }
    }
    // Game k plays with seed + k, which must stay a whole number of 64 bits.
    const auto lastOffset = static_cast<std::uint64_t>(options.games - 1);
    // games is at least 1 by its check, so games - 1 does not go below zero. The test subtracts
    // from the maximum so the test itself cannot overflow. For example, seed 2^64-1 with --games 2
    // gives an offset of 1 and is refused.
    if (options.seed > std::numeric_limits<std::uint64_t>::max() - lastOffset) {
        return refuse("--seed " + std::to_string(options.seed) + " with --games " +
                      std::to_string(options.games) + " would pass the largest seed, " +
                      std::to_string(std::numeric_limits<std::uint64_t>::max()));
    }
    // Options are handed on only once every check has passed.
    parsed.options = options;
    return parsed;
}

}  // namespace zelvar::sim
