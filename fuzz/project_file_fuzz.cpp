// The project-file reader: any bytes as a .qmp file, then what follows an open in the program
// (the declarations and the program text assembled, the lines a save would write).
#include "project/file_format.h"
#include "project/pipeline.h"
#include "project/project_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// One in-memory file for the whole session, reached through its /proc path as any file is.
const std::string& memoryFile(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("fuzz.qmp", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    ftruncate(fd, 0);
    pwrite(fd, data, size, 0);
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    const std::string& path = memoryFile(data, size);
    ProjectDocument doc;
    try {
        loadProject(doc, path);
    } catch (const ProjectFileError&) {
        return 0; // nothing was opened
    } catch (const std::exception&) {
        // a cell that does not convert: the project is open all the same
    }
    try {
        prepareDeclarations(doc);
        assembleProgram(doc.vizor);
    } catch (const std::exception&) {
    }
    try {
        buildProjectLines(doc);
    } catch (const ProjectFileError&) {
    }
    return 0;
}
