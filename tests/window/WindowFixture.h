#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class TForm1;

namespace vededa::testing_support {

// A word list in a temporary folder and a main window that loaded it, shown
// and active so that keys reach it the way a user's would.
class WindowFixture {
public:
    // The list the window tests search: small enough to read at a glance.
    static QByteArray smallList();

    WindowFixture();
    ~WindowFixture();
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // Writes `bytes` as the list and creates, shows and activates the window,
    // its level table the one beside the program, or `levelTable`.
    // Returns false (with a test failure recorded) when the window could not
    // be shown or activated.
    bool open(const QByteArray& bytes = smallList(), const std::optional<std::filesystem::path>& levelTable = {});
    void close();

    std::filesystem::path listPath() const;
    // A file in the fixture's folder.
    std::filesystem::path pathOf(const QString& name) const;
    TForm1& form() const { return *form_; }

private:
    QTemporaryDir folder_;
    std::unique_ptr<TForm1> form_;
};

// The result area's lines, as a search put them there.
QStringList memoLines(const TForm1& form);

// `count` distinct four-letter words, "aaaa", "aaab", ..., one per line: a list
// long enough that a search over it handles events several times.
QByteArray fourLetterWords(int count);

// Every arrangement of every `length` of the distinct `letters`, one per
// line: a list whose phrases of all of `letters` are as many as can be (for
// "abcdefgh" and 4, 1,680 words make 20,160 phrases of two words).
QByteArray anagramWords(const std::string& letters, std::size_t length);

// Every four-letter word, "aaaa" to "zzzz".
constexpr int kEveryFourLetterWord = 26 * 26 * 26 * 26;
// Fill In "a**a" matches 26 x 26 of them.
inline constexpr char kFillInQuery[] = "a**a";
constexpr int kFillInMatchesPerCopy = 26 * 26;

} // namespace vededa::testing_support
