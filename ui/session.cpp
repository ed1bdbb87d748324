/*
 * Ties the session's parts together. The drawing link sends through companion for the session's
 * lifetime, and database path changes are copied into the document. Interpreter states and project
 * opening receive their database, fits and drawing hooks.
 */
#include "ui/session.h"

#include "db/script_commands.h"
#include "fits/script_functions.h"
#include "kompas/commands.h"
#include "kompas/link.h"

namespace qm {

Session::Session() {
    kompas::kompasLink().setTransport(&companion);
    db.onPathChanged = [this](const std::string& path) { doc.vizor.dbPath = path; };
}

Session::~Session() {
    // Cleared so the link holds no pointer to the companion being destroyed.
    kompas::kompasLink().setTransport(nullptr);
}

void Session::installExtensions(CCompil& compil) {
    installFitsFunctions(compil, dopuski);
    installDatabaseCommands(compil, db);
    kompas::installKompasCommands(compil, kompas::kompasLink());
}

ProjectHooks Session::databaseHooks() {
    ProjectHooks hooks;
    hooks.disconnectDatabase = [this] { db.disconnectDatabase(); };
    hooks.removeDataSource = [this] { db.removeDataSource(); };
    hooks.connectDatabase = [this](const std::string& path) { db.connectDatabase(path); };
    return hooks;
}

} // namespace qm
