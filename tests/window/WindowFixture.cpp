#include "tests/window/WindowFixture.h"

#include "window/Unit1.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>

namespace vededa::testing_support {

QByteArray WindowFixture::smallList()
{
    return "act\nCat\ncats\ntac\ncoat\nCOT\ndog\nact\n";
}

WindowFixture::WindowFixture() = default;
WindowFixture::~WindowFixture() = default;

std::filesystem::path WindowFixture::listPath() const
{
    return std::filesystem::path(folder_.filePath(QStringLiteral("wordlist.txt")).toStdString());
}

std::filesystem::path WindowFixture::pathOf(const QString& name) const
{
    return std::filesystem::path(folder_.filePath(name).toStdString());
}

bool WindowFixture::open(const QByteArray& bytes, const std::optional<std::filesystem::path>& levelTable)
{
    QFile file(QString::fromStdString(listPath().string()));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        QTest::qFail("could not write the word list fixture", __FILE__, __LINE__);
        return false;
    }
    file.close();
    form_ = levelTable ? std::make_unique<TForm1>(listPath(), *levelTable) : std::make_unique<TForm1>(listPath());
    form_->show();
    if (!QTest::qWaitForWindowActive(form_.get())) {
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
        return false;
    }
    return true;
}

void WindowFixture::close()
{
    form_.reset();
}

QStringList memoLines(const TForm1& form)
{
    const QString text = form.Memo1->toPlainText();
    // Splitting an empty string would give one empty line instead of none.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QByteArray fourLetterWords(int count)
{
    QByteArray words;
    words.reserve(count * 5);
    for (int n = 0; n < count; ++n) {
        // Base-26 digits, filled from the right: 27 leaves 1, then 1, giving "aabb".
        int rest = n;
        char word[4];
        for (int position = 3; position >= 0; --position) {
            word[position] = static_cast<char>('a' + rest % 26);
            rest /= 26;
        }
        words.append(word, 4).append('\n');
    }
    return words;
}

QByteArray anagramWords(const std::string& letters, std::size_t length)
{
    QByteArray words;
    // Each choice of `length` letters, as a mask over them, then each of its
    // arrangements.
    std::string chosen(letters.size(), '\0');
    std::fill(chosen.end() - static_cast<std::ptrdiff_t>(length), chosen.end(), '\1');
    do {
        std::string word;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (chosen[i] != '\0')
                word += letters[i];
        }
        do
            words.append(word.data(), static_cast<qsizetype>(word.size())).append('\n');
        while (std::next_permutation(word.begin(), word.end()));
    } while (std::next_permutation(chosen.begin(), chosen.end()));
    return words;
}

} // namespace vededa::testing_support
