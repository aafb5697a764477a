#include "search/internal/PhraseIndex.h"

#include "search/TextOps.h"
#include "search/internal/StepSort.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace vededa::phrase {

namespace {

constexpr std::uint8_t kNotLetter = 0xFF;
// A byte above 0x7F when the query has letters beyond ASCII: the entry is
// then read character by character.
constexpr std::uint8_t kWide = 0xFE;

// Reads entries against the query's letters. The letter counts are taken
// down while an entry's bytes are read and put back afterwards (cheaper than
// a fresh copy per entry); nearly every entry of a list fails within its
// first few bytes.
class LetterReader {
public:
    explicit LetterReader(const PhraseQuery& query) : kinds_(query.letters.size())
    {
        byteLetter_.fill(kNotLetter);
        bool wide = false;
        for (std::size_t i = 0; i < kinds_; ++i) {
            const std::string& character = query.letters[i].character;
            left_[i] = static_cast<std::uint8_t>(query.letters[i].count);
            if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80) {
                const auto byte = static_cast<unsigned char>(character[0]);
                byteLetter_[byte] = static_cast<std::uint8_t>(i);
                if (byte >= 'a' && byte <= 'z')
                    byteLetter_[byte - 'a' + 'A'] = static_cast<std::uint8_t>(i);
            } else {
                wide = true;
            }
        }
        // No entry holds a line break: one in the query is a letter no word
        // has, and the reader must never run on past an entry's end.
        byteLetter_['\n'] = kNotLetter;
        if (wide) {
            for (std::size_t byte = 0x80; byte < 0x100; ++byte)
                byteLetter_[byte] = kWide;
        }
        for (std::size_t i = 0; i < kinds_; ++i)
            characters_.push_back(query.letters[i].character);
    }

    // Reads the entry from `at` (its end is the next LF, or `end`). Returns
    // where the entry ends; `counts` (lanes, zeroed by the caller) gets its
    // letters and `characters` their number when all are the query's,
    // else `characters` is 0.
    const char* read(const char* at, const char* end, std::uint64_t* counts, std::size_t& characters)
    {
        const char* const begin = at;
        std::uint8_t letter = kNotLetter;
        while (at < end) {
            letter = byteLetter_[static_cast<unsigned char>(*at)];
            if (letter >= kWide || left_[letter] == 0)
                break;
            --left_[letter];
            ++at;
        }
        const bool allTaken = at == end || *at == '\n';
        for (const char* taken = begin; taken < at; ++taken) {
            const std::uint8_t put = byteLetter_[static_cast<unsigned char>(*taken)];
            ++left_[put];
            if (allTaken)
                counts[put / 8] += std::uint64_t{1} << (8 * (put % 8));
        }
        characters = allTaken ? static_cast<std::size_t>(at - begin) : 0;
        if (allTaken)
            return at;
        const void* const lineFeed = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        const char* const entryEnd = lineFeed ? static_cast<const char*>(lineFeed) : end;
        if (letter == kWide)
            readWide(begin, entryEnd, counts, characters);
        return entryEnd;
    }

private:
    // Character by character, for an entry holding a byte above 0x7F.
    void readWide(const char* at, const char* end, std::uint64_t* counts, std::size_t& characters)
    {
        std::array<std::uint8_t, PhraseQuery::kMaxLetters> used{};
        std::size_t read = 0;
        while (at < end) {
            const std::size_t bytes = characterBytes(at, end);
            std::uint8_t letter = kNotLetter;
            if (bytes == 1 && static_cast<unsigned char>(*at) < 0x80) {
                letter = byteLetter_[static_cast<unsigned char>(*at)];
            } else {
                const std::string_view character(at, bytes);
                for (std::size_t i = 0; i < kinds_; ++i) {
                    if (characters_[i] == character)
                        letter = static_cast<std::uint8_t>(i);
                }
            }
            if (letter >= kWide || used[letter] == left_[letter])
                return;
            ++used[letter];
            ++read;
            at += bytes;
        }
        for (std::size_t i = 0; i < kinds_; ++i)
            counts[i / 8] += std::uint64_t{used[i]} << (8 * (i % 8));
        characters = read;
    }

    std::size_t kinds_;
    std::array<std::uint8_t, 256> byteLetter_{};
    std::array<std::uint8_t, PhraseQuery::kMaxLetters> left_{};
    std::vector<std::string> characters_;
};

// An entry that is a word of the query, while the list is read: 16 bytes.
static_assert(PhraseQuery::kMaxLetters * 4 <= UINT8_MAX, "a word's bytes fit in a byte");
// The units of work (PhraseWork.h) a candidate costs each time it is
// handled: making and keeping it is a few hundred nanoseconds.
constexpr std::uint32_t kCandidateUnits = 32;

struct Candidate {
    std::uint32_t entry;
    std::uint32_t at;
    std::uint32_t text;
    std::uint16_t level;
    std::uint8_t bytes; // at most kMaxLetters characters of at most 4 bytes
    std::uint8_t characters;
};

} // namespace

std::optional<PhraseIndex> PhraseIndex::build(const WordList& list, const PhraseQuery& query,
                                              const LengthBounds& lengths, const PhraseLevels& levels,
                                              std::optional<std::uint8_t> levelCap, PhraseWork& work)
{
    PhraseIndex index;
    index.letterKinds_ = query.letters.size();
    index.lanes_ = lanesFor(index.letterKinds_);
    const std::size_t lanes = index.lanes_;
    index.queryCounts_.assign(lanes, 0);
    for (std::size_t i = 0; i < query.letters.size(); ++i)
        index.queryCounts_[i / 8] += std::uint64_t{query.letters[i].count} << (8 * (i % 8));

    // The candidates in list order, their counts beside them.
    std::vector<Candidate> candidates;
    std::vector<std::uint64_t> counts;
    std::string texts;
    if (!list.empty()) {
        LetterReader reader(query);
        const std::string_view all = list.text();
        const char* at = all.data();
        const char* const end = at + all.size();
        std::vector<std::uint64_t> entryCounts(lanes);
        for (std::uint32_t entry = 0;; ++entry) {
            std::fill(entryCounts.begin(), entryCounts.end(), 0);
            std::size_t characters = 0;
            const char* const begin = at;
            const char* const entryEnd = reader.read(at, end, entryCounts.data(), characters);
            if (characters > 0 && lengths.admits(characters)) {
                const std::string_view entryText(begin, static_cast<std::size_t>(entryEnd - begin));
                std::uint16_t level = kNoLevel;
                if (levels) {
                    if (const std::optional<std::uint8_t> known = levels(entry, entryText))
                        level = *known;
                }
                if (!levelCap || level <= *levelCap) {
                    candidates.push_back({entry, static_cast<std::uint32_t>(begin - all.data()),
                                          static_cast<std::uint32_t>(texts.size()), level,
                                          static_cast<std::uint8_t>(entryText.size()),
                                          static_cast<std::uint8_t>(characters)});
                    texts += lowerCase(entryText);
                    counts.insert(counts.end(), entryCounts.begin(), entryCounts.end());
                }
            }
            // A candidate costs far more than an entry passed over: its
            // text lower-cased and kept, its letters kept, its level asked.
            if (!work.spend(characters > 0 ? kCandidateUnits : 1))
                return std::nullopt;
            if (entryEnd == end)
                break;
            at = entryEnd + 1;
        }
    }

    // By letters, then text, then place: each group's words side by side,
    // the entries that lower-case alike next to each other, first first.
    const auto countsOf = [&](std::uint32_t candidate) { return counts.data() + candidate * lanes; };
    const auto textOf = [&](std::uint32_t candidate) {
        return std::string_view(texts.data() + candidates[candidate].text, candidates[candidate].bytes);
    };
    std::vector<std::uint32_t> order(candidates.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto byLetters = [&](std::uint32_t a, std::uint32_t b) {
        const int letters = std::memcmp(countsOf(a), countsOf(b), lanes * sizeof(std::uint64_t));
        if (letters != 0)
            return letters < 0;
        const int text = textOf(a).compare(textOf(b));
        return text != 0 ? text < 0 : a < b;
    };
    if (!sortInSteps(order, byLetters, work))
        return std::nullopt;

    // The groups: runs of the same letters in that order. Only where each
    // starts is kept, so that the words are made once, in their place.
    struct Run {
        std::uint32_t begin; // in `order`
        std::uint32_t end;
        std::uint32_t first; // the first entry among its words
        std::uint8_t characters;
    };
    std::vector<Run> runs;
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        const Candidate& candidate = candidates[order[i]];
        if (i == 0 || std::memcmp(countsOf(order[i]), countsOf(order[i - 1]), lanes * sizeof(std::uint64_t)) != 0)
            runs.push_back({i, i, candidate.entry, candidate.characters});
        runs.back().end = i + 1;
        runs.back().first = std::min(runs.back().first, candidate.entry);
        if (!work.spend(1))
            return std::nullopt;
    }
    // Each group's letters once, and the candidates' gone: for a long query
    // nearly every entry is a candidate, and they are the largest table.
    std::vector<std::uint64_t> runCounts;
    runCounts.reserve(runs.size() * lanes);
    for (const Run& run : runs) {
        runCounts.insert(runCounts.end(), countsOf(order[run.begin]), countsOf(order[run.begin]) + lanes);
        if (!work.spend(2))
            return std::nullopt;
    }
    counts = {};
    std::vector<std::uint32_t> groupOrder(runs.size());
    for (std::uint32_t i = 0; i < groupOrder.size(); ++i)
        groupOrder[i] = i;
    const auto longestFirst = [&](std::uint32_t a, std::uint32_t b) {
        return runs[a].characters != runs[b].characters ? runs[a].characters > runs[b].characters
                                                        : runs[a].first < runs[b].first;
    };
    if (!sortInSteps(groupOrder, longestFirst, work))
        return std::nullopt;

    index.groups_.reserve(runs.size());
    index.counts_.reserve(runs.size() * lanes);
    index.words_.reserve(candidates.size());
    for (const std::uint32_t at : groupOrder) {
        const Run& run = runs[at];
        const auto groupNumber = static_cast<std::uint32_t>(index.groups_.size());
        Group group;
        group.firstWord = static_cast<std::uint32_t>(index.words_.size());
        group.characters = run.characters;
        for (std::uint32_t i = run.begin; i < run.end; ++i) {
            const Candidate& candidate = candidates[order[i]];
            if (i > run.begin && textOf(order[i]) == textOf(order[i - 1])) {
                // The same word again: it keeps its first place, and takes
                // the entry of a commoner level.
                Word& word = index.words_.back();
                if (candidate.level < word.level) {
                    word.level = candidate.level;
                    word.entry = candidate.entry;
                    word.at = candidate.at;
                }
                continue;
            }
            index.words_.push_back({candidate.entry, candidate.at, candidate.entry, candidate.text, candidate.bytes,
                                    candidate.level, candidate.characters, groupNumber});
        }
        const auto words = index.words_.begin() + group.firstWord;
        std::sort(words, index.words_.end(), [](const Word& a, const Word& b) { return a.first < b.first; });
        group.words = static_cast<std::uint32_t>(index.words_.size()) - group.firstWord;
        for (auto word = words; word != index.words_.end(); ++word)
            group.commonest = std::min(group.commonest, word->level);
        index.groups_.push_back(group);
        const std::uint64_t* const letters = runCounts.data() + at * lanes;
        index.counts_.insert(index.counts_.end(), letters, letters + lanes);
        if (!work.spend(kCandidateUnits * (run.end - run.begin)))
            return std::nullopt;
    }
    // What only the grouping needed, gone before the table is made.
    candidates = {};
    order = {};
    runs = {};
    runCounts = {};
    groupOrder = {};
    index.texts_ = std::move(texts);

    std::size_t slots = 16;
    while (slots < 2 * index.groups_.size())
        slots *= 2;
    index.slots_.assign(slots, 0);
    for (std::uint32_t group = 0; group < index.groups_.size(); ++group) {
        std::uint64_t slot = countsHash(index.counts(group), lanes) & (slots - 1);
        while (index.slots_[slot] != 0)
            slot = (slot + 1) & (slots - 1);
        index.slots_[slot] = group + 1;
        if (!work.spend(1))
            return std::nullopt;
    }
    return index;
}

std::uint32_t PhraseIndex::findWord(std::string_view lowered) const noexcept
{
    for (std::uint32_t i = 0; i < words_.size(); ++i) {
        if (text(words_[i]) == lowered)
            return i;
    }
    return kNone;
}

std::size_t PhraseIndex::memoryBytes() const noexcept
{
    return queryCounts_.capacity() * sizeof(std::uint64_t) + counts_.capacity() * sizeof(std::uint64_t)
        + groups_.capacity() * sizeof(Group) + words_.capacity() * sizeof(Word) + texts_.capacity()
        + slots_.capacity() * sizeof(std::uint32_t);
}

} // namespace vededa::phrase
