// The host a desktop run sees on its worker thread, and the one place where that thread and the
// window thread meet: output is published under a lock for the window to pull, message boxes
// are handed over and waited for, and the stop request is an atomic flag. Qt-free.
#pragma once

#include "interp/host.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace qm {

// A modal box the run asks for; the run waits until the window has answered.
struct BridgeRequest {
    enum class Kind { Message, StatementError } kind = Kind::Message;
    std::string text; // the message, Windows-1251
    SourceLocation where;
    std::string cause;
};

// New output of one panel since the window last took it: either the whole panel (`reset`),
// or the window's last line replaced by lines[0] and the rest appended.
struct PanelDelta {
    bool reset = false;
    StringList lines;
};

class RunBridge : public Host {
  public:
    // Worker side (the interpreter's host).
    StringList& panel(PanelId id) override { return work_[index(id)]; }
    void panelChanged(PanelId id) override;
    void showMessage(const std::string& text) override;
    void statementError(const std::string& message, const SourceLocation& where,
                        const std::string& cause) override;
    bool stopRequested() override { return stop_.load(std::memory_order_relaxed); }

    // Called on the worker thread when a request waits; it must only post to the window thread.
    std::function<void()> wake;

    // Window side.
    // Before a run: the panels as the window shows them, no request, no stop.
    void begin(const StringList& text, const StringList& technical);
    // What changed in a panel since the window holds `shownLines` lines of it; nullopt: nothing.
    std::optional<PanelDelta> takeOutput(PanelId id, size_t shownLines);
    std::optional<BridgeRequest> takeRequest();
    // The window closed the box of the request it took; the run goes on.
    void answer();
    void requestStop() { stop_.store(true, std::memory_order_relaxed); }
    // The first statement error of the run, if any (for the way to its line).
    std::optional<SourceLocation> firstStatementError() const;

  private:
    static size_t index(PanelId id) { return id == PanelId::Text ? 0 : 1; }
    void ask(BridgeRequest request);

    StringList work_[2]; // the worker's own panels; only the worker touches them during a run

    mutable std::mutex mutex_;
    std::condition_variable answered_;
    StringList shared_[2]; // what the worker has published
    bool resetPending_[2] = {false, false};
    bool dirty_[2] = {false, false};
    std::optional<BridgeRequest> pending_;
    bool requestOpen_ = false;
    std::optional<SourceLocation> firstError_;
    std::atomic<bool> stop_{false};
};

} // namespace qm
