// What one desktop session keeps alive from start to end: the open project, the limits-and-fits
// object, the project database and our drawing companion, which receives every drawing command
// of every run and of the shaft builder. Qt-free.
#pragma once

#include "db/project_database.h"
#include "drawing/companion.h"
#include "fits/dopuski.h"
#include "interp/state.h"
#include "project/document.h"
#include "project/project_file.h"

namespace qm {

struct Session {
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ProjectDocument doc;
    CDopuski dopuski;
    ProjectDatabase db;
    Companion companion;
    // The project has changes that are not in its file (table, slides, information, code,
    // parameters, database path).
    bool modified = false;

    // Registers the functions and commands of every subsystem in an interpreter state.
    void installExtensions(CCompil& compil);
    // The database steps of opening a project; the windows add theirs.
    ProjectHooks databaseHooks();
};

} // namespace qm
