// The run command of the desktop: the project runs on a worker thread with a large stack while
// the window stays responsive, shows output as it comes, answers the run's message boxes and
// can stop it. Every hand-off between the threads goes through RunBridge.
#pragma once

#include "ui/run_bridge.h"

#include "interp/state.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;
class QThread;
class QWidget;

namespace qm {

struct Session;

struct RunOutcome {
    // False when a cell did not convert or an error escaped the run (already shown).
    bool completed = false;
    QStringList resultText; // the text panel, for the result window
    QString error;          // the text of the error that ended it, if any
    // Where the run's first statement error happened (section, 1-based line), if any.
    std::optional<SourceLocation> statementError;
};

class RunController : public QObject {
    Q_OBJECT
  public:
    explicit RunController(Session& session, QObject* parent = nullptr);
    ~RunController() override;

    void setPanels(QPlainTextEdit* text, QPlainTextEdit* technical);
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
    bool running() const { return thread_ != nullptr; }

    // The run command; false when a run is already going.
    bool start(bool showResultAfterRun);
    void requestStop();
    // Processes events until the run has ended or `ms` have passed (tests, shut-down).
    bool waitForFinished(int ms);

    // Called on the window thread just before the worker starts.
    std::function<void()> beforeRun;
    // Whether statement-error boxes offer "Перейти к ошибке", and where it leads.
    std::function<void(const SourceLocation&)> jumpToStatement;

    CCompil& compil() { return *compil_; }

  signals:
    void runningChanged(bool running);
    void finished(const qm::RunOutcome& outcome);

  private slots:
    void serveRequest();
    void pullOutput();
    void workerDone();

  private:
    void work();

    Session& session_;
    RunBridge bridge_;
    std::unique_ptr<CCompil> compil_;
    QPlainTextEdit* panels_[2] = {nullptr, nullptr};
    QWidget* dialogParent_ = nullptr;
    QThread* thread_ = nullptr;
    QTimer repaint_;
    size_t shown_[2] = {0, 0}; // lines of each panel the widget shows
    bool showResult_ = false;
    // Written by the worker, read by the window thread after the thread has finished.
    RunOutcome outcome_;
};

} // namespace qm

Q_DECLARE_METATYPE(qm::RunOutcome)
