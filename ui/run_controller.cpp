#include "ui/run_controller.h"

#include "ui/dialogs.h"
#include "ui/qtext.h"
#include "ui/session.h"

#include "interp/errors.h"
#include "interp/large_stack.h"
#include "project/parameters.h"
#include "project/pipeline.h"
#include "text/cp1251.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>

#include <malloc.h>
#include <new>

namespace qm {

namespace {

// Scripts may recurse to the interpreter's bound; the worker's stack is as large as the
// headless runner's so that this ends with the interpreter's message, not a crash.
constexpr uint kWorkerStack = uint(kProgramStackBytes);
constexpr int kRepaintMs = 50;

StringList panelLines(const QPlainTextEdit* edit) {
    if (!edit || edit->document()->isEmpty()) return {};
    QStringList lines = edit->toPlainText().split(QChar('\n'));
    StringList out;
    out.reserve(static_cast<size_t>(lines.size()));
    for (const QString& l : lines) {
        try {
            out.push_back(fromQ(l));
        } catch (const EncodingError&) {
            out.push_back(fromQ(QStringLiteral("?"))); // typed text the program cannot hold
        }
    }
    return out;
}

QString joined(const StringList& lines, size_t from) {
    QStringList q;
    for (size_t i = from; i < lines.size(); ++i)
        q << toQ(lines[i]);
    return q.join(QChar('\n'));
}

// Shows a panel delta in the widget: the whole text, or the last line replaced and lines added.
void applyDelta(QPlainTextEdit* edit, const PanelDelta& d, size_t& shown) {
    if (!edit) return;
    if (d.reset) {
        edit->setPlainText(joined(d.lines, 0));
        shown = d.lines.size();
    } else if (!d.lines.empty()) {
        QTextCursor c(edit->document());
        c.movePosition(QTextCursor::End);
        c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        QString text = toQ(d.lines[0]);
        if (d.lines.size() > 1) text += QChar('\n') + joined(d.lines, 1);
        c.insertText(text);
        shown += d.lines.size() - 1;
    }
    edit->moveCursor(QTextCursor::End);
    edit->ensureCursorVisible();
}

} // namespace

RunController::RunController(Session& session, QObject* parent)
    : QObject(parent), session_(session), compil_(std::make_unique<CCompil>(bridge_)) {
    qRegisterMetaType<qm::RunOutcome>();
    // Scripts build long texts piece by piece; keep freed memory for the next piece instead of
    // returning it to the system (and faulting it in again) after every statement, as the
    // headless runner does.
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // The desktop writes numbers with a point whatever the user's locale, as the program always
    // set the process-wide separator at start.
    compil_->decimalSeparator = '.';
    session_.installExtensions(*compil_);
    bridge_.wake = [this] {
        QMetaObject::invokeMethod(this, "serveRequest", Qt::QueuedConnection);
    };
    repaint_.setInterval(kRepaintMs);
    connect(&repaint_, &QTimer::timeout, this, &RunController::pullOutput);
}

RunController::~RunController() {
    if (thread_) {
        bridge_.requestStop();
        // A box the window never answered must not keep the worker waiting.
        while (!thread_->wait(10))
            bridge_.answer();
        delete thread_;
    }
}

void RunController::setPanels(QPlainTextEdit* text, QPlainTextEdit* technical) {
    panels_[0] = text;
    panels_[1] = technical;
}

bool RunController::start(bool showResultAfterRun) {
    if (thread_) return false;
    showResult_ = showResultAfterRun;
    outcome_ = RunOutcome{};
    StringList text = panelLines(panels_[0]), technical = panelLines(panels_[1]);
    shown_[0] = text.size();
    shown_[1] = technical.size();
    bridge_.begin(text, technical);
    if (beforeRun) beforeRun();
    thread_ = QThread::create([this] { work(); });
    thread_->setStackSize(kWorkerStack);
    connect(thread_, &QThread::finished, this, &RunController::workerDone, Qt::QueuedConnection);
    emit runningChanged(true);
    thread_->start();
    repaint_.start();
    return true;
}

void RunController::requestStop() {
    if (thread_) bridge_.requestStop();
}

bool RunController::waitForFinished(int ms) {
    if (!thread_) return true;
    // An event loop that sleeps until the run ends, so the worker has the processor to itself.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    connect(this, &RunController::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return !thread_;
}

// The worker: the whole run command; errors become the outcome, never escape the thread.
void RunController::work() {
    try {
        ResultWindow result;
        runProject(session_.doc, *compil_, result);
        outcome_.completed = true;
        outcome_.resultText = toQ(result.text);
    } catch (const ParameterError& e) {
        outcome_.error = toQ(e.what());
        outcome_.statementError = SourceLocation{tableSection(), e.row};
    } catch (const ScriptError& e) {
        outcome_.error = toQ(e.what());
        if (e.where.known()) {
            outcome_.error += QStringLiteral("\n") + toQ(e.where.describe());
            outcome_.statementError = e.where;
        }
    } catch (const std::bad_alloc&) {
        outcome_.error = QStringLiteral("Не хватило памяти для выполнения проекта");
    } catch (const std::exception& e) {
        outcome_.error = toQ(e.what());
    }
}

void RunController::serveRequest() {
    std::optional<BridgeRequest> r = bridge_.takeRequest();
    if (!r) return;
    pullOutput(); // what was printed before the box is on screen while it is open
    if (r->kind == BridgeRequest::Kind::Message) {
        dialogs().message(dialogParent_, toQ(r->text));
    } else {
        QString where = r->where.known() ? toQ(r->where.describe()) : toQ(r->where.section);
        if (!r->cause.empty()) where += (where.isEmpty() ? "" : ": ") + toQ(r->cause);
        bool jump = dialogs().statementError(dialogParent_, toQ(r->text), where,
                                             static_cast<bool>(jumpToStatement));
        if (jump && jumpToStatement) {
            SourceLocation at = r->where;
            QMetaObject::invokeMethod(
                this, [this, at] { jumpToStatement(at); }, Qt::QueuedConnection);
        }
    }
    bridge_.answer();
}

void RunController::pullOutput() {
    for (int k = 0; k < 2; ++k) {
        PanelId id = k == 0 ? PanelId::Text : PanelId::Technical;
        if (auto d = bridge_.takeOutput(id, shown_[k])) applyDelta(panels_[k], *d, shown_[k]);
    }
}

void RunController::workerDone() {
    repaint_.stop();
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    pullOutput();
    if (!outcome_.statementError) outcome_.statementError = bridge_.firstStatementError();
    if (!outcome_.completed && !outcome_.error.isEmpty())
        dialogs().error(dialogParent_, outcome_.error);
    RunOutcome outcome = std::move(outcome_);
    emit runningChanged(false);
    emit finished(outcome);
}

} // namespace qm
