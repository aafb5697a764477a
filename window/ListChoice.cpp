#include "window/ListChoice.h"

#include "search/Platform.h"
#include "search/WordList.h"
#include "search/WordListLoader.h"
#include "window/ListFolders.h"
#include "window/MessageBoxes.h"
#include "window/MorePanel.h"

#include <QComboBox>
#include <QFileDialog>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <fstream>
#include <set>
#include <utility>

namespace vededa::window {

namespace fs = std::filesystem;

namespace {

// How often a load under way is looked at: often enough that the drop-down
// says it is done at once, and costing nothing meanwhile.
constexpr int kPollMs = 15;

fs::path sameFile(const fs::path& path)
{
    std::error_code error;
    const fs::path canonical = fs::canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

bool isReadme(const fs::path& path)
{
    return QString::fromStdU16String(path.filename().u16string())
        .startsWith(QLatin1String("readme"), Qt::CaseInsensitive);
}

// A word list is text: a zero byte near its start says it is something else
// (a compressed list, a database, a program).
bool looksBinary(const fs::path& path)
{
    // A file that cannot be opened gives a gcount of 0, so nothing is searched and it does not
    // count as binary.
    std::ifstream in(path, std::ios::binary);
    char head[4096];
    in.read(head, sizeof head);
    const auto read = static_cast<std::size_t>(in.gcount());
    return std::find(head, head + read, '\0') != head + read;
}

std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code forms do not throw: a folder that is missing or unreadable gives no files,
    // and a failure midway keeps those already read.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

QString nameOf(const fs::path& path)
{
    return QString::fromStdU16String(path.filename().u16string());
}

QString pathText(const fs::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

} // namespace

std::vector<ListOffer> offeredLists(const fs::path& startList, const std::vector<fs::path>& systemFolders,
                                    const fs::path& listsFolder)
{
    std::vector<ListOffer> offers{{startList, std::nullopt}};
    std::set<fs::path> offered{sameFile(startList)};
    const auto offer = [&](const fs::path& path) {
        if (offered.insert(sameFile(path)).second)
            offers.push_back({path, std::nullopt});
    };
    for (const fs::path& folder : systemFolders) {
        std::vector<fs::path> links;
        for (const fs::path& file : filesIn(folder)) {
            std::error_code error;
            // The tests run in this order so that only regular files are opened: reading a pipe
            // could block. is_regular_file follows links, so a link to a folder or to nothing is
            // dropped here as well.
            if (isReadme(file) || !fs::is_regular_file(file, error) || looksBinary(file))
                continue;
            // A link is offered after the files, unless it leads to one of them.
            if (fs::is_symlink(file, error))
                links.push_back(file);
            else
                offer(file);
        }
        // With a link a to a file b, name order alone would offer a and then drop b as a
        // duplicate; leaving links until now keeps b.
        for (const fs::path& link : links)
            offer(link);
    }
    for (const fs::path& file : filesIn(listsFolder)) {
        std::error_code error;
        if (file.extension() == ".txt" && fs::is_regular_file(file, error))
            offer(file);
    }
    return offers;
}

ListChoice::ListChoice(QWidget& form, MorePanel& more, fs::path startPath, const WordList& startList)
    : form_(form), more_(more), box_(*more.list), startList_(startList), systemFolders_(systemWordListFolders()),
      drop_(form, [this](const fs::path& path) {
          // Dropped to be searched: the panel opens on it.
          more_.setOpen(true);
          choose(path);
      })
{
    offers_.push_back({std::move(startPath), std::nullopt});
    try {
        listsFolder_ = defaultWordListPath().parent_path() / "lists";
    } catch (const std::exception&) {
        // The program's folder cannot be told: no lists beside it.
    }
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &ListChoice::loadDone);
    connect(&box_, &QComboBox::activated, this, &ListChoice::picked);
    connect(&box_, &QComboBox::currentIndexChanged, this, &ListChoice::showChosenPath);
    connect(more.toggle, &QAbstractButton::toggled, this, [this](bool open) {
        if (open)
            fill();
    });
}

ListChoice::~ListChoice() = default;

void ListChoice::setFolders(std::vector<fs::path> systemFolders, fs::path listsFolder)
{
    systemFolders_ = std::move(systemFolders);
    listsFolder_ = std::move(listsFolder);
}

void ListChoice::fill()
{
    if (filled_)
        return;
    filled_ = true;
    offers_ = offeredLists(offers_.front().path, systemFolders_, listsFolder_);
    offers_.front().entries = startList_.count();
    box_.clear();
    for (std::size_t i = 0; i < offers_.size(); ++i) {
        box_.addItem(QString());
        showOffer(static_cast<int>(i), false);
    }
    box_.addItem(QStringLiteral("Other..."));
    box_.setCurrentIndex(inUse_);
}

void ListChoice::showOffer(int index, bool loadingIt)
{
    const ListOffer& offer = offers_[static_cast<std::size_t>(index)];
    QString text = nameOf(offer.path);
    if (loadingIt)
        text += QStringLiteral(" (loading...)");
    else if (offer.entries)
        text += QStringLiteral(" (%1)").arg(*offer.entries);
    box_.setItemText(index, text);
    box_.setItemData(index, pathText(offer.path), Qt::ToolTipRole);
    if (index == box_.currentIndex())
        showChosenPath();
}

void ListChoice::showChosenPath()
{
    box_.setToolTip(box_.currentData(Qt::ToolTipRole).toString());
}

// Compares resolved files, so choosing an offered list by another path or through a link finds its
// offer instead of adding a second one.
int ListChoice::indexOf(const fs::path& path)
{
    const fs::path wanted = sameFile(path);
    for (std::size_t i = 0; i < offers_.size(); ++i) {
        if (sameFile(offers_[i].path) == wanted)
            return static_cast<int>(i);
    }
    // A list offered nowhere yet joins the offers, before "Other...".
    offers_.push_back({path, std::nullopt});
    // This is where "Other..." stood: with three offers before the push, the new one gets index 3
    // and "Other..." moves to 4.
    const int index = static_cast<int>(offers_.size()) - 1;
    box_.insertItem(index, QString());
    showOffer(index, false);
    return index;
}

// Closing the panel leaves chosen_ in place, so opening it again returns to that list without a
// load.
ListChoice::InUse ListChoice::inUse(bool panelOpen) const
{
    if (panelOpen && chosen_)
        return {chosen_, chosenEncoding_};
    // Known from the first search on, so that reading the whole list to tell
    // costs the start nothing.
    if (!startEncoding_)
        startEncoding_ = encodingOf(startList_.text());
    // The window holds the start list: a pointer that owns nothing.
    return {std::shared_ptr<const WordList>(std::shared_ptr<const WordList>(), &startList_), *startEncoding_};
}

// fill() comes first because it replaces offers_, which would drop an offer added before it.
// setCurrentIndex emits no activated, hence the direct call to picked().
void ListChoice::choose(const fs::path& path)
{
    fill();
    const int index = indexOf(path);
    box_.setCurrentIndex(index);
    picked(index);
}

void ListChoice::picked(int index)
{
    const int other = static_cast<int>(offers_.size());
    if (index == other) {
        const QString file
            = QFileDialog::getOpenFileName(&form_, QStringLiteral("Other word list"),
                                           pathText(offers_[static_cast<std::size_t>(inUse_)].path.parent_path()));
        if (file.isEmpty()) {
            // The drop-down already shows "Other...", so cancelling puts back the list being
            // loaded or else the one in use. load_ is read after the dialog because a load may end
            // while it is open.
            box_.setCurrentIndex(load_ ? loadingIndex_ : inUse_);
            return;
        }
        choose(fs::path(file.toStdU16String()));
        return;
    }
    if (index < 0 || index > other || (index == loadingIndex_ && load_))
        return;
    startLoad(index);
}

void ListChoice::startLoad(int index)
{
    if (load_) {
        // Given up for this choice; its thread is left to end by itself.
        showOffer(loadingIndex_, false);
        abandoned_.push_back(std::move(*load_));
        load_.reset();
        loadingIndex_ = -1;
    }
    // Tested after the load is given up, so picking the list in use cancels a load. The timer
    // keeps running to clear abandoned_.
    if (index == inUse_)
        return;
    if (index == 0) {
        // The start list is still held: nothing to load.
        chosen_.reset();
        inUse_ = 0;
        if (changed_)
            changed_();
        return;
    }
    const fs::path& path = offers_[static_cast<std::size_t>(index)].path;
    load_.emplace(WordListChoice::namedByUser(pathText(path), path));
    loadingIndex_ = index;
    showOffer(index, true);
    poll_.start();
}

void ListChoice::loadDone()
{
    abandoned_.erase(
        std::remove_if(abandoned_.begin(), abandoned_.end(), [](const WordListLoad& load) { return load.ready(); }),
        abandoned_.end());
    // Only given-up loads can be left here; the timer stops with the last of them.
    if (!load_) {
        if (abandoned_.empty())
            poll_.stop();
        return;
    }
    if (!load_->ready())
        return;
    LoadResult loaded;
    try {
        loaded = load_->take();
    } catch (const std::exception& error) {
        loaded.status = LoadResult::Status::Unreadable;
        loaded.message = error.what();
    }
    const QString named = load_->choice().named;
    load_.reset();
    // load_ and loadingIndex_ are cleared before the error box or changed_ runs, so loading() is
    // already false for whatever they call.
    const int index = std::exchange(loadingIndex_, -1);
    if (abandoned_.empty())
        poll_.stop();

    if (loaded.status != LoadResult::Status::Loaded) {
        showOffer(index, false);
        box_.setCurrentIndex(inUse_);
        // As at start, but the window goes on with the list it has.
        showErrorMessage(loaded.status == LoadResult::Status::Missing
                             ? QStringLiteral("File %1 does not exist.").arg(named)
                             : QString::fromUtf8(loaded.message));
        return;
    }
    auto list = std::make_shared<const WordList>(std::move(loaded.list));
    // Count and encoding are read before the move below empties the local pointer.
    offers_[static_cast<std::size_t>(index)].entries = list->count();
    chosenEncoding_ = encodingOf(list->text());
    chosen_ = std::move(list);
    inUse_ = index;
    showOffer(index, false);
    box_.setCurrentIndex(index);
    if (changed_)
        changed_();
}

} // namespace vededa::window
