#pragma once

#include "window/ListDrop.h"
#include "window/ListText.h"
#include "window/WordListLoad.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QWidget;

namespace vededa {
class WordList;
} // namespace vededa

namespace vededa::window {

class MorePanel;

// A word list the List drop-down offers.
struct ListOffer {
    std::filesystem::path path;
    // Its number of entries, once it has been loaded.
    std::optional<std::size_t> entries;
};

// What the drop-down offers, in its order: the list the window started with;
// every plain-text word list in `systemFolders` (by name; not a README, not
// a link to a list already offered, not a binary file, not a folder); every
// ".txt" in `listsFolder` (by name). A file reached by two ways is offered
// once. "Other..." is the drop-down's own, after these.
std::vector<ListOffer> offeredLists(const std::filesystem::path& startList,
                                    const std::vector<std::filesystem::path>& systemFolders,
                                    const std::filesystem::path& listsFolder);

// The More panel's List drop-down: which word list the window searches while
// the panel is open. A chosen list (from the drop-down, "Other...", or a file
// dropped anywhere on the window: ListDrop) is loaded on a thread of its own,
// the window staying live and the drop-down saying so meanwhile; one that
// cannot be loaded is reported as at start, in the error box, and the list in
// use stays. Only the start list and the one in use are held; nothing is
// remembered across starts. The offers are looked for the first time the
// panel opens.
class ListChoice : public QObject {
public:
    // `startList` is the list the window loaded at start, from `startPath`:
    // held by the window, searched while the panel is closed. The drop-down
    // is the panel's.
    ListChoice(QWidget& form, MorePanel& more, std::filesystem::path startPath, const WordList& startList);
    ~ListChoice() override;

    // Where the offers are looked for: by default the system's folders and
    // the "lists" folder beside the program. Before the first fill only.
    void setFolders(std::vector<std::filesystem::path> systemFolders, std::filesystem::path listsFolder);
    // Fills the drop-down, once.
    void fill();

    // The list a search runs over, and how its bytes are shown: the chosen
    // one while the panel is open, else the start list. The pointer keeps a
    // chosen list alive for as long as a search holds it.
    struct InUse {
        std::shared_ptr<const WordList> list;
        ListEncoding encoding = ListEncoding::Utf8;
    };
    InUse inUse(bool panelOpen) const;

    // Loads `path` as if chosen with "Other...".
    void choose(const std::filesystem::path& path);
    bool loading() const noexcept { return load_.has_value(); }
    // Called when the list in use has changed.
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void picked(int index);
    void startLoad(int index);
    void loadDone();
    void showOffer(int index, bool loadingIt);
    int indexOf(const std::filesystem::path& path);
    // The drop-down's tooltip: the whole path of the list it shows, whose
    // name may be cut short in the closed box.
    void showChosenPath();

    QWidget& form_;
    MorePanel& more_;
    QComboBox& box_;
    const WordList& startList_;
    std::vector<std::filesystem::path> systemFolders_;
    std::filesystem::path listsFolder_;
    std::vector<ListOffer> offers_;
    bool filled_ = false;
    // The offer in use, and its list once loaded (none for the start list).
    int inUse_ = 0;
    std::shared_ptr<const WordList> chosen_;
    ListEncoding chosenEncoding_ = ListEncoding::Utf8;
    mutable std::optional<ListEncoding> startEncoding_;
    // The load under way, of the offer `loadingIndex_`; loads given up for a
    // later choice, kept until their thread ends so as not to wait for it.
    std::optional<WordListLoad> load_;
    int loadingIndex_ = -1;
    std::vector<WordListLoad> abandoned_;
    QTimer poll_;
    bool choosing_ = false;
    std::function<void()> changed_;
    ListDrop drop_;
};

} // namespace vededa::window
