/*
 * Moves output and modal requests from the worker thread to the window thread. The worker writes
 * into work_ without locking and publishes through panelChanged into shared_, marking the panel
 * dirty; the window pulls the differences with takeOutput. ask() blocks the worker on answered_
 * until answer() clears requestOpen_, and wake tells the window that a request is waiting.
 */
#include "ui/run_bridge.h"

namespace qm {

void RunBridge::panelChanged(PanelId id) {
    const size_t k = index(id);
    // work_ is read before the lock is taken because only the worker writes it during a run.
    const StringList& w = work_[k];
    std::lock_guard<std::mutex> lock(mutex_);
    StringList& s = shared_[k];
    // Output commands only change the last line or add lines; anything else (the panels
    // emptied before a run) is published whole.
    if (w.size() < s.size()) {
        s = w;
        resetPending_[k] = true;
    } else {
        // The published last line may have grown, so it is refreshed before the new lines from
        // index s.size() are appended.
        if (!s.empty()) s.back() = w[s.size() - 1];
        s.insert(s.end(), w.begin() + static_cast<std::ptrdiff_t>(s.size()), w.end());
    }
    dirty_[k] = true;
}

void RunBridge::begin(const StringList& text, const StringList& technical) {
    std::lock_guard<std::mutex> lock(mutex_);
    work_[0] = shared_[0] = text;
    work_[1] = shared_[1] = technical;
    resetPending_[0] = resetPending_[1] = false;
    dirty_[0] = dirty_[1] = false;
    pending_.reset();
    requestOpen_ = false;
    firstError_.reset();
    stop_.store(false);
}

std::optional<PanelDelta> RunBridge::takeOutput(PanelId id, size_t shownLines) {
    const size_t k = index(id);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!dirty_[k]) return std::nullopt;
    dirty_[k] = false;
    const StringList& s = shared_[k];
    PanelDelta d;
    if (resetPending_[k] || shownLines > s.size()) {
        resetPending_[k] = false;
        d.reset = true;
        d.lines = s;
        return d;
    }
    // With 3 lines shown, the delta starts at index 2, so the window's last line is replaced; with
    // none shown, the delta is a reset.
    size_t from = shownLines == 0 ? 0 : shownLines - 1;
    if (shownLines == 0) d.reset = true;
    d.lines.assign(s.begin() + static_cast<std::ptrdiff_t>(from), s.end());
    return d;
}

void RunBridge::ask(BridgeRequest request) {
    std::unique_lock<std::mutex> lock(mutex_);
    pending_ = std::move(request);
    requestOpen_ = true;
    // wake runs with the mutex unlocked, so whatever it triggers can take the mutex.
    lock.unlock();
    if (wake) wake();
    lock.lock();
    answered_.wait(lock, [this] { return !requestOpen_; });
}

void RunBridge::showMessage(const std::string& text) {
    BridgeRequest r;
    r.text = text;
    ask(std::move(r));
}

void RunBridge::statementError(const std::string& message, const SourceLocation& where,
                               const std::string& cause) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the first error's location is kept; later errors still show their box.
        if (!firstError_) firstError_ = where;
    }
    BridgeRequest r;
    r.kind = BridgeRequest::Kind::StatementError;
    r.text = message;
    r.where = where;
    r.cause = cause;
    ask(std::move(r));
}

std::optional<BridgeRequest> RunBridge::takeRequest() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<BridgeRequest> r = std::move(pending_);
    pending_.reset();
    return r;
}

void RunBridge::answer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requestOpen_ = false;
    }
    answered_.notify_all();
}

std::optional<SourceLocation> RunBridge::firstStatementError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return firstError_;
}

} // namespace qm
