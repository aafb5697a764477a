#include "window/LiveSearch.h"

#include "window/ListChoice.h"
#include "window/MorePanel.h"
#include "window/WindowSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <utility>

namespace vededa::window {

LiveSearch::LiveSearch(QLineEdit& entry, const std::vector<QRadioButton*>& modes, MorePanel& more, ListChoice& lists,
                       WindowSearch& search, std::function<SearchRequest()> request)
    : entry_(entry), more_(more), search_(search), request_(std::move(request))
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &LiveSearch::searchNow);
    search_.setAfterPass([this] { afterPass(); });
    lists.setChanged([this] { changed(); });

    const auto change = [this] { changed(); };
    connect(&entry_, &QLineEdit::textChanged, this, change);
    for (QRadioButton* mode : modes) {
        // Only the button that becomes checked: one change, not two.
        connect(mode, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                changed();
        });
    }
    connect(more.toggle, &QToolButton::toggled, this, change);
    connect(more.blank, &QCheckBox::toggled, this, change);
    connect(more.blankCharacter, &QLineEdit::textChanged, this, change);
    connect(more.shortest, &QSpinBox::valueChanged, this, change);
    connect(more.longest, &QSpinBox::valueChanged, this, change);
    connect(more.order, &QComboBox::currentIndexChanged, this, change);
    connect(more.common, &QComboBox::currentIndexChanged, this, change);
    connect(more.has, &QLineEdit::textChanged, this, change);
    connect(more.lacks, &QLineEdit::textChanged, this, change);
    connect(more.phraseWords, &QSpinBox::valueChanged, this, change);
    connect(more.with, &QLineEdit::textChanged, this, change);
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
    if (!more_.searchesAsYouType())
        return;
    if (search_.running()) {
        search_.stop();
        stopAsked_ = true;
    }
    quiet_.start();
}

bool LiveSearch::findMayRun()
{
    if (!search_.running())
        return true;
    if (stopAsked_) {
        quiet_.stop();
        due_ = true;
    }
    return false;
}

void LiveSearch::afterPass()
{
    stopAsked_ = false;
    // Queued, so that searchNow() runs from the event loop and not nested inside this callback.
    if (std::exchange(due_, false))
        QMetaObject::invokeMethod(this, &LiveSearch::searchNow, Qt::QueuedConnection);
}

void LiveSearch::searchNow()
{
    // Not before the window the entry is in has been shown.
    if (!more_.searchesAsYouType() || !entry_.window()->isVisible())
        return;
    if (search_.running()) {
        // Stopped by the change that started this wait; it returns soon.
        due_ = true;
        return;
    }
    SearchRequest request = request_();
    if (request.text.isEmpty()) {
        // Cleared, rather than listing every entry.
        search_.answer(QString());
        return;
    }
    if (!request.problem && search_.shows(request))
        return; // the result area shows this search already
    // A problem is said in the status line, whichever it is.
    search_.run(std::move(request));
}

} // namespace vededa::window
