// Keeps a recovery copy of a project with unsaved changes (after each change settles, at most
// every 30 seconds, and before every run), removes it on a clean exit, and at start offers the
// copy that a crashed or killed program left behind.
#pragma once

#include "project/recovery.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace qm {

class Windows;

class RecoveryKeeper : public QObject {
    Q_OBJECT
  public:
    RecoveryKeeper(Windows& windows, const std::string& folder);
    // A clean exit: the copy is no longer needed.
    ~RecoveryKeeper() override;

    // Writes the copy now when the project has changes the copy does not hold (before a run).
    void saveNow();
    // Offers the newest copy left by a program that ended abnormally; true when restored.
    bool offerRestore();

    static constexpr int kPollMs = 1000;
    static constexpr qint64 kMinIntervalMs = 30000;

  private:
    void poll();
    void write(StringList lines);

    Windows& windows_;
    RecoveryStore store_;
    QTimer poll_;
    StringList lastSeen_, lastSaved_;
    QElapsedTimer sinceSave_;
    bool everSaved_ = false;
};

} // namespace qm
