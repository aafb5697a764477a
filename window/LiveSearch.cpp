#include "window/LiveSearch.h"

#include "window/EntryField.h"
#include "window/ListChoice.h"
#include "window/ListText.h"
#include "window/MorePanel.h"
#include "window/WindowSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>

#include <utility>

namespace vededa::window {

LiveSearch::LiveSearch(Form& form) : form_(form)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &LiveSearch::searchNow);
    form_.search().setAfterPass([this] { afterPass(); });
    form_.lists().setChanged([this] { changed(); });

    const auto change = [this] { changed(); };
    connect(&form_.entry(), &QLineEdit::textChanged, this, change);
    for (QRadioButton* mode : form_.modeButtons()) {
        // Only the button that becomes checked: one change, not two.
        connect(mode, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                changed();
        });
    }
    MorePanel& more = form_.more();
    connect(more.toggle, &QToolButton::toggled, this, change);
    connect(more.blank, &QCheckBox::toggled, this, change);
    connect(more.blankCharacter, &QLineEdit::textChanged, this, change);
    connect(more.shortest, &QSpinBox::valueChanged, this, change);
    connect(more.longest, &QSpinBox::valueChanged, this, change);
    connect(more.order, &QComboBox::currentIndexChanged, this, change);
    connect(more.has, &QLineEdit::textChanged, this, change);
    connect(more.lacks, &QLineEdit::textChanged, this, change);
    connect(more.asYouType, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            changed();
        } else {
            quiet_.stop();
            due_ = false;
        }
    });
}

void LiveSearch::changed()
{
    if (!form_.more().searchesAsYouType())
        return;
    if (form_.search().running()) {
        form_.search().stop();
        stopAsked_ = true;
    }
    quiet_.start();
}

bool LiveSearch::findMayRun()
{
    if (!form_.search().running())
        return true;
    if (stopAsked_) {
        quiet_.stop();
        due_ = true;
    }
    return false;
}

void LiveSearch::searchEnded(bool ranToItsEnd)
{
    shown_.reset();
    if (ranToItsEnd)
        shown_ = starting_;
    starting_.reset();
}

void LiveSearch::afterPass()
{
    stopAsked_ = false;
    if (std::exchange(due_, false))
        QMetaObject::invokeMethod(this, &LiveSearch::searchNow, Qt::QueuedConnection);
}

void LiveSearch::clearResults(const QString& status)
{
    shown_.reset();
    form_.results().clear();
    if (status.isEmpty())
        form_.statusLine().clearMessage();
    else
        form_.statusLine().showMessage(status);
}

void LiveSearch::searchNow()
{
    if (!form_.more().searchesAsYouType() || !form_.onScreen())
        return;
    if (form_.search().running()) {
        // Stopped by the change that started this wait; it returns soon.
        due_ = true;
        return;
    }
    const std::optional<std::string> query = form_.queryFor(form_.entry().text());
    if (!query) {
        // A character the list's encoding cannot hold is in no entry.
        clearResults(QStringLiteral("No match found for: ") + trimmedLikeFind(form_.entry().text()));
        return;
    }
    if (query->empty()) {
        clearResults(QString());
        return;
    }
    const SearchMode mode = form_.checkedMode();
    if (const auto problem = form_.more().problem(mode)) {
        clearResults(problem->text);
        return;
    }
    if (shown_ && *shown_ == form_.shownBy(mode))
        return; // the result area shows this search already
    form_.runCheckedMode();
}

} // namespace vededa::window
