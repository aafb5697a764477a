#include "cli/Arguments.h"

#include "search/Holding.h"
#include "search/TextOps.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>

#ifndef VEDEDA_VERSION
#  error "VEDEDA_VERSION is set by the build, from the project's version"
#endif

namespace vededa::cli {

namespace {

constexpr std::string_view kUsage = "usage: vededa-find [OPTION]... MODE QUERY [WORDLIST]\n";
// The help fits a terminal of 80 columns, with one to spare for terminals
// that wrap on the last one.
constexpr std::size_t kHelpWidth = 79;

// "a, b or c": the names of the modes `wanted` picks, from the table.
template <class Wanted>
std::string modeNames(Wanted wanted)
{
    std::string names;
    std::string last;
    for (const ModeInfo& info : modes()) {
        if (!wanted(info))
            continue;
        if (!last.empty())
            names += names.empty() ? last : ", " + last;
        last = info.name;
    }
    return names.empty() ? last : names + " or " + last;
}

std::string modesTakingBlanks()
{
    return modeNames([](const ModeInfo& info) { return info.takesBlank; });
}

// `text` after `lead`, its words wrapped at kHelpWidth, the lines after the
// first indented as far as `lead` reaches.
std::string wrapped(std::string_view lead, std::string_view text)
{
    std::string out(lead);
    std::size_t lineStart = 0;
    bool lineHasWord = false;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (lineHasWord && out.size() - lineStart + 1 + word.size() > kHelpWidth) {
            out += '\n';
            lineStart = out.size();
            out.append(lead.size(), ' ');
            lineHasWord = false;
        }
        if (lineHasWord)
            out += ' ';
        out += word;
        lineHasWord = true;
    }
    return out + '\n';
}

// An option and what it does, the text in a column of its own; an option too
// wide for the column has a line to itself.
std::string optionLine(std::string_view option, std::string_view text)
{
    constexpr std::size_t kTextColumn = 15;
    std::string lead = "  " + std::string(option);
    if (lead.size() >= kTextColumn)
        return lead + "\n" + wrapped(std::string(kTextColumn, ' '), text);
    lead.resize(kTextColumn, ' ');
    return wrapped(lead, text);
}

Parsed usageError(std::string_view problem)
{
    Parsed parsed;
    parsed.answer = "vededa-find: " + std::string(problem) + "\n" + std::string(kUsage)
        + "Try 'vededa-find --help' for more information.\n";
    parsed.answerIsError = true;
    return parsed;
}

// A number of bytes, or why the text is none.
struct ByteCount {
    std::optional<std::size_t> value;
    bool outOfRange = false;
};

ByteCount byteCount(std::string_view text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size())
        return {};
    if (error == std::errc::result_out_of_range)
        return {std::nullopt, true};
    if (error != std::errc())
        return {};
    return {value};
}

std::optional<ListOrder> orderNamed(std::string_view name)
{
    if (name == "length")
        return ListOrder::LongestFirst;
    if (name == "alpha")
        return ListOrder::AToZ;
    if (name == "common")
        return ListOrder::Commonest;
    return std::nullopt;
}

// How each option is taken (its entry in kOptions, below, names it).

Answer takeBlank(std::string_view value, Request& request)
{
    if (value.size() != 1)
        return usageError("--blank takes one byte, not " + std::to_string(value.size())
                          + ": a blank is a character of one byte");
    request.options.blank = value[0];
    return std::nullopt;
}

Answer takeLengthBound(std::string_view name, std::string_view value, std::size_t& bound)
{
    const ByteCount bytes = byteCount(value);
    if (bytes.outOfRange)
        return usageError(std::string(name) + " " + std::string(value) + " is out of range (at most "
                          + std::to_string(SIZE_MAX) + ")");
    if (!bytes.value)
        return usageError(std::string(name) + " takes a number of characters");
    bound = *bytes.value;
    return std::nullopt;
}

Answer takeMin(std::string_view value, Request& request)
{
    return takeLengthBound("--min", value, request.options.lengths.min);
}

Answer takeMax(std::string_view value, Request& request)
{
    return takeLengthBound("--max", value, request.options.lengths.max);
}

Answer takeHas(std::string_view value, Request& request)
{
    request.options.has = value;
    return std::nullopt;
}

Answer takeLacks(std::string_view value, Request& request)
{
    request.options.lacks = value;
    return std::nullopt;
}

Answer takeSort(std::string_view value, Request& request)
{
    const std::optional<ListOrder> order = orderNamed(value);
    if (!order)
        return usageError("--sort takes length (longest first), alpha (A to Z) or common (commonest first), not '"
                          + std::string(value) + "'");
    request.options.order = *order;
    return std::nullopt;
}

// The highest level --level takes: the levels themselves run from 10 to 95.
constexpr std::size_t kHighestLevel = 100;

Answer takeLevel(std::string_view value, Request& request)
{
    const ByteCount level = byteCount(value);
    if (!level.value || *level.value > kHighestLevel)
        return usageError("--level takes a level from 0 to 100, not '" + std::string(value) + "'");
    request.options.level = static_cast<std::uint8_t>(*level.value);
    return std::nullopt;
}

Answer takeShowLevel(std::string_view, Request& request)
{
    request.options.showLevel = true;
    return std::nullopt;
}

// The phrase options, apart: other options join the table beside them.

Answer takeWords(std::string_view value, Request& request)
{
    const ByteCount words = byteCount(value);
    if (!words.value)
        return usageError("--words takes a number of words, not '" + std::string(value) + "'");
    request.options.words = *words.value;
    return std::nullopt;
}

Answer takeWith(std::string_view value, Request& request)
{
    request.options.with = trimControlAndBlank(value);
    if (request.options.with.empty())
        return usageError("--with takes a word");
    return std::nullopt;
}

Answer takeCount(std::string_view, Request& request)
{
    request.countOnly = true;
    return std::nullopt;
}

Answer takeHelp(std::string_view, Request&)
{
    return Parsed{std::nullopt, helpText(), false};
}

Answer takeVersion(std::string_view, Request&)
{
    return Parsed{std::nullopt, "vededa-find " VEDEDA_VERSION "\n", false};
}

// In an option's help, the names of the modes that take a blank.
constexpr std::string_view kModesTakingBlank = "{modes taking a blank}";

// Each option once: its names, its value, what the help says of it, and how
// it is taken. The help lists them in this order.
constexpr std::array kOptions = {
    OptionInfo{"", "--blank", "C",
               "in {modes taking a blank}, each C in the query stands for any one character of the entry (C is"
               " one byte; without the option, C is an ordinary character; in another mode, the option is an"
               " error)",
               takeBlank},
    OptionInfo{"", "--min", "N", "list only entries of at least N characters", takeMin},
    OptionInfo{"", "--max", "N", "list only entries of at most N characters (N below --min is an error)", takeMax},
    OptionInfo{"", "--has", "LETTERS", "list only entries that hold each of LETTERS at least as often as given",
               takeHas},
    OptionInfo{"", "--lacks", "LETTERS",
               "list only entries that hold none of LETTERS (a character also in --has is an error)", takeLacks},
    OptionInfo{"", "--sort", "ORDER",
               "list in ORDER: length (longest first), alpha (A to Z by the listed form, A-Z folded) or common"
               " (commonest first, by level; entries without one last); entries that tie keep the list's order"
               " (phrases come commonest first, or A to Z; length is an error there)",
               takeSort},
    OptionInfo{"", "--level", "N",
               "list only entries of level N or below (0 to 100; an entry without a level never passes; in"
               " phrases, only words of at most N)",
               takeLevel},
    OptionInfo{"", "--show-level", "",
               "follow each listed line with a tab and its level, or - when it has none (a phrase: its words'"
               " levels, separated by commas)",
               takeShowLevel},
    OptionInfo{"", "--words", "N", "in phrases, at most N words in a phrase (3 by default)", takeWords},
    OptionInfo{"", "--with", "WORD", "in phrases, list only the phrases holding WORD", takeWith},
    OptionInfo{"-c", "--count", "", "print only the number of matches", takeCount},
    OptionInfo{"-h", "--help", "", "print this help and exit", takeHelp},
    OptionInfo{"", "--version", "", "print the version and exit", takeVersion},
};

// The option called `name` (either of its names), or nullptr.
const OptionInfo* optionNamed(std::string_view name) noexcept
{
    const auto* const option = std::find_if(kOptions.begin(), kOptions.end(), [&](const OptionInfo& known) {
        return known.longName == name || (!known.shortName.empty() && known.shortName == name);
    });
    return option == kOptions.end() ? nullptr : option;
}

// The option argv[at]; one whose value is the next argument moves `at` on to
// it.
Answer takeOption(const std::vector<std::string>& argv, std::size_t& at, Request& request)
{
    const std::string_view arg = argv[at];
    // A value follows '=', or else is the next argument.
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const OptionInfo* const option = optionNamed(name);
    if (option == nullptr)
        return usageError("unknown option '" + std::string(arg) + "'");
    if (option->valueName.empty()) {
        if (equals != std::string_view::npos)
            return usageError("option '" + std::string(name) + "' takes no value");
        return option->take({}, request);
    }
    if (equals != std::string_view::npos)
        return option->take(arg.substr(equals + 1), request);
    if (at + 1 < argv.size())
        return option->take(argv[++at], request);
    return usageError("option '" + std::string(name) + "' needs a value");
}

// More than MODE QUERY [WORDLIST] after the options, from argv[at] on. An
// option after the query was most likely meant as one: it is named, with
// where options go. Otherwise the message names the first argument too many
// and how the three before it were read (a '--' after MODE is the query).
Parsed tooManyOperands(const std::vector<std::string>& argv, std::size_t at)
{
    for (std::size_t after = at + 2; after < argv.size(); ++after) {
        const std::string_view arg = argv[after];
        if (arg.size() >= 2 && arg[0] == '-' && optionNamed(arg.substr(0, arg.find('='))) != nullptr)
            return usageError("extra argument '" + argv[after] + "' (options come before MODE)");
    }
    return usageError("too many operands: '" + argv[at + 3] + "' after MODE '" + argv[at] + "', QUERY '" + argv[at + 1]
                      + "' and WORDLIST '" + argv[at + 2] + "'");
}

// --words and --with in a mode other than phrases.
Answer phraseOptionsOutside(const Request& request)
{
    if (request.mode->mode == SearchMode::Phrases)
        return std::nullopt;
    if (request.options.words)
        return usageError("--words applies to phrases only");
    if (!request.options.with.empty())
        return usageError("--with applies to phrases only");
    return std::nullopt;
}

// What compiling found, as the command line says it.
std::string problemText(const QueryProblem& problem)
{
    using Kind = QueryProblem::Kind;
    using Option = QueryProblem::Option;
    switch (problem.kind) {
    case Kind::HadAndLacked:
        return "'" + problem.detail + "' is in both --has and --lacks: no entry can hold it and lack it";
    case Kind::PatternUnreadable: return "pattern: " + problem.detail;
    case Kind::PhraseUnreadable:
    case Kind::PhraseLimits: return "phrases: " + problem.detail;
    case Kind::OptionDoesNotApply: break;
    }
    switch (problem.option) {
    case Option::Blank: return "--blank cannot apply to phrases: a phrase has no blank tiles";
    case Option::Has: return "--has cannot apply to phrases: it tests one entry, a phrase is several";
    case Option::Lacks: return "--lacks cannot apply to phrases: it tests one entry, a phrase is several";
    case Option::LongestFirst:
        return "--sort length cannot apply to phrases: they use the same letters, so they are all as long;"
               " they come commonest first, or A to Z with --sort alpha";
    case Option::None: break;
    }
    return "the search cannot be made";
}

// MODE QUERY [WORDLIST], from argv[at] on, and what the options must agree
// with.
Answer takeOperands(const std::vector<std::string>& argv, std::size_t at, Request& request)
{
    const std::size_t operands = at <= argv.size() ? argv.size() - at : 0;
    if (operands < 2)
        return usageError("expected a mode and a query");
    // The mode first: after '--', an option meant as one is taken as MODE.
    request.mode = modeNamed(argv[at]);
    if (request.mode == nullptr)
        return usageError("unknown mode '" + argv[at] + "'");
    if (operands > 3)
        return tooManyOperands(argv, at);
    if (request.options.blank && !request.mode->takesBlank)
        return usageError("--blank applies to " + modesTakingBlanks() + " only");
    // Trimmed as the window trims what was typed, but a blank character at
    // the ends stays: each one, as typed, stands for a character.
    const std::string_view typed = argv[at + 1];
    request.query = request.options.blank ? trimControlAndBlankKeeping(typed, *request.options.blank)
                                          : trimControlAndBlank(typed);
    // Typed empty or trimmed to nothing, it is the same query.
    if (request.query.empty() && !request.mode->emptyQueryMatches)
        return usageError("the query is empty (after trimming), and " + std::string(request.mode->name)
                          + " finds nothing for it");
    if (operands == 3)
        request.list = argv[at + 2];
    if (request.options.lengths.min > request.options.lengths.max)
        return usageError("--min is above --max");
    if (Answer answer = phraseOptionsOutside(request))
        return answer;
    auto compiled = Query::compile(request.mode->mode, request.query, request.options);
    if (const auto* problem = std::get_if<QueryProblem>(&compiled))
        return usageError(problemText(*problem));
    request.compiled = std::get<Query>(std::move(compiled));
    return std::nullopt;
}

} // namespace

std::span<const OptionInfo> optionTable() noexcept
{
    return kOptions;
}

std::string optionHeading(const OptionInfo& option)
{
    std::string heading(option.shortName);
    if (!heading.empty())
        heading.append(", ");
    heading.append(option.longName);
    if (!option.valueName.empty())
        heading.append(" ").append(option.valueName);
    return heading;
}

std::string helpText()
{
    std::string text(kUsage);
    text += "Lists every entry of the word list that matches QUERY in MODE, one per line,\n"
            "then a summary on standard error. Case is ignored for the letters A-Z.\n"
            "Lengths, * and blanks count characters: a letter of a UTF-8 list is one\n"
            "(an e with an acute accent too, so the word cafe so written has four), and\n"
            "so is every byte that is part of no UTF-8 letter (a Windows-1252 list).\n"
            "Blanks and control characters are trimmed from both ends of QUERY (never\n"
            "the --blank character).\n"
            "\n"
            "Modes (in any case):\n";
    for (const ModeInfo& info : modes()) {
        std::string lead = "  " + std::string(info.name);
        lead.resize(14, ' ');
        text += wrapped(lead, info.summary);
    }
    text += wrapped("",
                    "An empty QUERY (or one that trimming empties) is an error in "
                        + modeNames([](const ModeInfo& info) { return !info.emptyQueryMatches; })
                        + ", which it never matches; the other modes run it.");
    text += "\n"
            "Options, before MODE ('--' ends them; a value may also follow '='):\n";
    for (const OptionInfo& option : kOptions) {
        std::string help(option.help);
        if (const std::size_t modes = help.find(kModesTakingBlank); modes != std::string::npos)
            help.replace(modes, kModesTakingBlank.size(), modesTakingBlanks());
        text += optionLine(optionHeading(option), help);
    }
    text += wrapped("", "Given more than once, an option takes the value given last.");
    text += "\n"
            "WORDLIST is a text file with one word per line, '-' for standard input;\n"
            "by default wordlist.txt beside this program.\n"
            "\n";
    text += wrapped("",
                    "A level says how common a word is: 10 for the commonest words, then 20, 35, 40, 50, 55, 60,"
                    " 70, 80, and 95 for the rarest (SCOWL's size levels). Levels are read from wordlevels.txt"
                    " beside this program, by the entry as the list stores it, case and all; an entry it does"
                    " not hold has no level. For example, pattern 'c??t' lists Capt, Catt, Celt, Colt, Curt,"
                    " cant, cart ... in the list's order, and with --sort common cent and cost (10), then cant,"
                    " cast, chat, coat, cult (20), then cart ... (35), and so on.");
    text += "\n";
    text += wrapped("",
                    "Matches are written once the whole list has been read (in the order asked for): up to "
                        + std::to_string(Holding::kMemoryBytes >> 20)
                        + " MB of them wait in memory, the rest in a temporary file in the folder TMPDIR names"
                          " (else /tmp; on Windows, the system's temporary folder), which has no name and is gone"
                          " when the program ends. -c holds none.");
    text += "\n"
            "Exit status: 0 when something was listed, 1 when nothing was, 2 on a usage\n"
            "error, a word list or a level table that cannot be read, or output that\n"
            "could not be written.\n";
    return text;
}

Parsed parseArguments(const std::vector<std::string>& argv)
{
    Request request;
    std::size_t at = 1;
    for (; at < argv.size(); ++at) {
        const std::string_view arg = argv[at];
        if (arg == "--") {
            ++at;
            break;
        }
        if (arg.size() < 2 || arg[0] != '-')
            break;
        if (Answer answer = takeOption(argv, at, request))
            return std::move(*answer);
    }
    if (Answer answer = takeOperands(argv, at, request))
        return std::move(*answer);
    return Parsed{std::move(request), {}, false};
}

} // namespace vededa::cli
