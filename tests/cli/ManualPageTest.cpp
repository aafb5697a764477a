// The manual page is written by hand; --help is made from the table of
// options the parser takes them by. The page's OPTIONS must describe exactly
// the table's options, each once, by the same names and value, and mention
// no other.

#include "cli/Arguments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vededa::cli::optionHeading;
using vededa::cli::OptionInfo;
using vededa::cli::optionTable;

std::string manualPage()
{
    std::ifstream in(VEDEDA_FIND_MANUAL, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << VEDEDA_FIND_MANUAL;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line of roff as text: "\-" a minus sign, font changes and "\&" dropped.
std::string plain(std::string_view line)
{
    std::string out;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] != '\\' || at + 1 == line.size()) {
            out += line[at];
            continue;
        }
        const char escaped = line[++at];
        if (escaped == '-')
            out += '-';
        else if (escaped == 'f' && at + 1 < line.size())
            ++at; // \fB, \fI, \fR
        else if (escaped != '&')
            out += std::string{'\\', escaped};
    }
    return out;
}

// The lines of the section called `name`, up to the next.
std::vector<std::string> section(const std::string& page, std::string_view name)
{
    std::vector<std::string> lines;
    std::istringstream in(page);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH ", 0) == 0)
            inside = line.substr(4) == name;
        else if (inside)
            lines.push_back(line);
    }
    return lines;
}

// An option's heading (as the help heads its line) from a tag of the page
// (the line after .TP): `.BI \-\-min " N"`,
// `.BR \-c ", " \-\-count`. The words after the request, quotes and commas
// dropped: those starting with '-' are names, the others the value's name.
std::string headingOfTag(std::string_view tag)
{
    std::string names;
    std::string value;
    std::istringstream words(plain(tag));
    std::string word;
    words >> word; // the request
    while (words >> word) {
        std::erase_if(word, [](char c) { return c == '"' || c == ','; });
        if (word.empty())
            continue;
        std::string& into = word[0] == '-' ? names : value;
        if (!into.empty())
            into.append(word[0] == '-' ? ", " : " ");
        into.append(word);
    }
    if (!value.empty())
        names.append(" ").append(value);
    return names;
}

// Every word of `text` that starts as an option does ("-c", "--min=4"), up to
// an '=' or the punctuation after it.
std::vector<std::string> optionsMentioned(const std::string& text)
{
    std::vector<std::string> found;
    for (std::size_t at = 0; (at = text.find('-', at)) != std::string::npos;) {
        const bool startsWord = at == 0 || std::string_view(" \t\"(").find(text[at - 1]) != std::string_view::npos;
        std::size_t end = at;
        while (end < text.size() && (text[end] == '-' || std::isalpha(static_cast<unsigned char>(text[end]))))
            ++end;
        const std::string word = text.substr(at, end - at);
        const std::size_t dashes = word.find_first_not_of('-');
        if (startsWord && (dashes == 1 || dashes == 2))
            found.push_back(word);
        at = end;
    }
    return found;
}

TEST(ManualPage, DescribesExactlyTheOptionsOfTheTable)
{
    const std::vector<std::string> lines = section(manualPage(), "OPTIONS");
    ASSERT_FALSE(lines.empty()) << "no OPTIONS section in " << VEDEDA_FIND_MANUAL;
    std::multiset<std::string> described;
    for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
        if (lines[at] == ".TP")
            described.insert(headingOfTag(lines[at + 1]));
    }
    std::multiset<std::string> inTable;
    for (const OptionInfo& option : optionTable())
        inTable.insert(optionHeading(option));
    EXPECT_EQ(described, inTable);
}

TEST(ManualPage, OptionsSectionMentionsOnlyOptionsOfTheTable)
{
    std::set<std::string> known;
    for (const OptionInfo& option : optionTable()) {
        known.emplace(option.longName);
        if (!option.shortName.empty())
            known.emplace(option.shortName);
    }
    std::size_t mentioned = 0;
    for (const std::string& line : section(manualPage(), "OPTIONS")) {
        for (const std::string& option : optionsMentioned(plain(line))) {
            EXPECT_TRUE(known.contains(option)) << option << " in: " << line;
            ++mentioned;
        }
    }
    // Each option at least in its own tag.
    EXPECT_GE(mentioned, optionTable().size());
}

} // namespace
