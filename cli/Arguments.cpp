#include "cli/Arguments.h"

#include <charconv>
#include <string_view>
#include <utility>

#ifndef VEDEDA_VERSION
#  error "VEDEDA_VERSION is set by the build, from the project's version"
#endif

namespace vededa::cli {

namespace {

constexpr std::string_view kUsage = "usage: vededa-find [OPTION]... MODE QUERY [WORDLIST]\n";

// "a, b or c", from the table of modes.
std::string modeNames(bool onlyTakingBlanks)
{
    std::string names;
    std::string last;
    for (const ModeInfo& info : modes()) {
        if (onlyTakingBlanks && !info.takesBlank)
            continue;
        if (!last.empty())
            names += names.empty() ? last : ", " + last;
        last = info.name;
    }
    return names.empty() ? last : names + " or " + last;
}

Parsed usageError(std::string_view problem)
{
    Parsed parsed;
    parsed.answer = "vededa-find: " + std::string(problem) + "\n" + std::string(kUsage)
        + "Try 'vededa-find --help' for more information.\n";
    parsed.answerIsError = true;
    return parsed;
}

std::optional<std::size_t> byteCount(std::string_view text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string helpText()
{
    std::string text(kUsage);
    text += "Lists every entry of the word list that matches QUERY in MODE, one per line,\n"
            "then a summary on standard error. Case is ignored for the letters A-Z.\n"
            "\n"
            "Modes (in any case):\n";
    for (const ModeInfo& info : modes()) {
        std::string name(info.name);
        name.resize(12, ' ');
        text += "  " + name + std::string(info.summary) + "\n";
    }
    text += "\n"
            "Options, before MODE ('--' ends them):\n"
            "  --blank C    in "
        + modeNames(true)
        + ", each C in the query stands for\n"
          "               any one character (without it, C is an ordinary character)\n"
          "  --min N      list only entries of at least N bytes\n"
          "  --max N      list only entries of at most N bytes\n"
          "  -c, --count  print only the number of matches\n"
          "  -h, --help   print this help and exit\n"
          "  --version    print the version and exit\n"
          "\n"
          "WORDLIST is a text file with one word per line, '-' for standard input;\n"
          "by default wordlist.txt beside this program.\n"
          "\n"
          "Exit status: 0 when something was listed, 1 when nothing was, 2 on a usage\n"
          "error, a word list that cannot be read, or output that could not be written.\n";
    return text;
}

Parsed parseArguments(const std::vector<std::string>& argv)
{
    const std::size_t argc = argv.size();
    Request request;
    std::size_t at = 1;
    for (; at < argc; ++at) {
        const std::string_view arg = argv[at];
        if (arg == "--") {
            ++at;
            break;
        }
        if (arg.size() < 2 || arg[0] != '-')
            break;
        if (arg == "-h" || arg == "--help")
            return Parsed{std::nullopt, helpText(), false};
        if (arg == "--version")
            return Parsed{std::nullopt, "vededa-find " VEDEDA_VERSION "\n", false};
        if (arg == "-c" || arg == "--count") {
            request.countOnly = true;
            continue;
        }
        // The options with a value take it as the next argument or after '='.
        const std::string_view name = arg.substr(0, arg.find('='));
        if (name != "--blank" && name != "--min" && name != "--max")
            return usageError("unknown option '" + std::string(arg) + "'");
        std::string_view value;
        if (name.size() < arg.size())
            value = arg.substr(name.size() + 1);
        else if (at + 1 < argc)
            value = argv[++at];
        else
            return usageError("option '" + std::string(name) + "' needs a value");
        if (name == "--blank") {
            if (value.size() != 1)
                return usageError("--blank takes one character");
            request.options.blank = value[0];
        } else {
            const std::optional<std::size_t> bytes = byteCount(value);
            if (!bytes)
                return usageError(std::string(name) + " takes a number of bytes");
            (name == "--min" ? request.options.lengths.min : request.options.lengths.max) = *bytes;
        }
    }

    const std::size_t positional = at <= argc ? argc - at : 0;
    if (positional < 2 || positional > 3)
        return usageError("expected a mode and a query");
    request.mode = modeNamed(argv[at]);
    if (request.mode == nullptr)
        return usageError("unknown mode '" + argv[at] + "'");
    request.query = argv[at + 1];
    if (request.query.empty())
        return usageError("the query is empty");
    if (positional == 3)
        request.list = argv[at + 2];
    if (request.options.blank && !request.mode->takesBlank)
        return usageError("--blank applies to " + modeNames(true) + " only");
    if (request.options.lengths.min > request.options.lengths.max)
        return usageError("--min is above --max");
    return Parsed{std::move(request), {}, false};
}

} // namespace vededa::cli
