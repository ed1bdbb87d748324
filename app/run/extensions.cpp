/*
 * Holds one instance of each run subsystem (limits and fits, project database, drawing companion,
 * trace file) behind a private Parts struct. It wires these into the interpreter and the global
 * KOMPAS link. The caller must keep this order: construct, prepare (creates the companion and
 * trace file and connects --db), install (registers commands and points the link's transport at
 * them), then finish after a successful run. projectHooks hands out closures over the same
 * database, so they must not outlive this object. The link is process-wide, so destroying Parts
 * detaches it.
 */
#include "extensions.h"

#include "db/project_database.h"
#include "db/script_commands.h"
#include "drawing/companion.h"
#include "fits/script_functions.h"
#include "kompas/commands.h"
#include "kompas/trace_file.h"
#include "text/lines.h"

namespace qm {

struct RunExtensions::Parts {
    explicit Parts(const RunOptions& o) : options(o) {}
    // The link is global and would otherwise keep pointing at the trace or companion destroyed
    // with this struct.
    ~Parts() { kompas::kompasLink().setTransport(nullptr); }
    // A reference: the RunOptions given to the constructor must outlive this object.
    const RunOptions& options;
    CDopuski dopuski;
    ProjectDatabase db;
    std::string dbOverride;                   // --db, Windows-1251
    std::unique_ptr<Companion> companion;     // --svg / --dxf: our drawing companion
    std::unique_ptr<kompas::TraceFile> trace; // --trace: in front of the companion, if any
};

RunExtensions::RunExtensions(const RunOptions& options, std::function<bool()> stopRequested)
    : parts_(std::make_unique<Parts>(options)) {
    // The database checks this callback while it opens a file, so a timeout can end a slow
    // connect.
    parts_->db.stopRequested = std::move(stopRequested);
}

RunExtensions::~RunExtensions() = default;

void RunExtensions::install(CCompil& compil) {
    installFitsFunctions(compil, parts_->dopuski);
    installDatabaseCommands(compil, parts_->db);
    kompas::KompasLink& link = kompas::kompasLink();
    // The trace file wraps the companion (given to it in prepare), so when both exist the messages
    // pass through the trace first.
    if (parts_->trace)
        link.setTransport(parts_->trace.get());
    else
        link.setTransport(parts_->companion.get()); // none: every message answers 0
    kompas::installKompasCommands(compil, link);
}

void RunExtensions::prepare() {
    const RunOptions& o = parts_->options;
    // The companion exists only when a drawing file is requested. Otherwise install gives the link
    // a null transport.
    if (!o.svgPath.empty() || !o.dxfPath.empty()) parts_->companion = std::make_unique<Companion>();
    if (!o.tracePath.empty())
        parts_->trace = std::make_unique<kompas::TraceFile>(o.tracePath, parts_->companion.get());
    if (!o.dbPath.empty()) {
        // Keeps the converted path, so later project connects are redirected to it. A failed
        // connect throws out of prepare.
        parts_->dbOverride = decodeFileText(o.dbPath);
        parts_->db.connectDatabase(parts_->dbOverride);
    }
}

ProjectHooks RunExtensions::projectHooks() {
    ProjectHooks hooks;
    ProjectDatabase& db = parts_->db;
    hooks.disconnectDatabase = [&db] { db.disconnectDatabase(); };
    hooks.removeDataSource = [&db] { db.removeDataSource(); };
    // Copied by value; only the database is captured by reference.
    const std::string over = parts_->dbOverride;
    // With --db given, the project's own path is ignored in favour of the override.
    hooks.connectDatabase = [&db, over](const std::string& path) {
        db.connectDatabase(over.empty() ? path : over);
    };
    return hooks;
}

// Runs only after a successful run. The trace is closed before the drawing files are written; each
// save throws on failure.
void RunExtensions::finish() {
    const RunOptions& o = parts_->options;
    if (parts_->trace) parts_->trace->close();
    if (parts_->companion && !o.svgPath.empty()) parts_->companion->saveSvg(o.svgPath);
    if (parts_->companion && !o.dxfPath.empty()) parts_->companion->saveDxf(o.dxfPath);
}

} // namespace qm
