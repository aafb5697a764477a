#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QStatusBar;

namespace vededa::bench {

// Watches the status bar being painted and notes when it is first painted
// showing an expected text: the moment the user can read a search's summary.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QStatusBar& statusBar);
    ~PaintWatch() override;

    // Starts the clock and waits for `text`.
    void expect(const QString& text);
    bool seen() const noexcept { return seenNs_ >= 0; }
    // Milliseconds from expect() to the paint, or -1 when not seen yet.
    double elapsedMs() const noexcept { return seen() ? static_cast<double>(seenNs_) / 1e6 : -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStatusBar& statusBar_;
    QString expected_;
    QElapsedTimer clock_;
    qint64 seenNs_ = -1;
};

} // namespace vededa::bench
