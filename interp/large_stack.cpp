/*
 * Runs a function on a pthread whose stack is kProgramStackBytes and joins it; any exception is
 * captured in the shared Job and rethrown on the calling thread.
 */
#include "interp/large_stack.h"

#include <exception>
#include <pthread.h>

namespace qm {

namespace {

struct Job {
    const std::function<void()>* work;
    std::exception_ptr error;
};

void* entry(void* p) {
    Job& job = *static_cast<Job*>(p);
    try {
        (*job.work)();
    } catch (...) {
        job.error = std::current_exception();
    }
    return nullptr;
}

} // namespace

void runOnLargeStack(const std::function<void()>& work) {
    Job job{&work, nullptr};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kProgramStackBytes);
    pthread_t thread;
    // On failure the job runs inline, its error still rethrown below.
    if (pthread_create(&thread, &attr, entry, &job) == 0)
        pthread_join(thread, nullptr);
    else
        entry(&job); // no thread: run here
    pthread_attr_destroy(&attr);
    if (job.error) std::rethrow_exception(job.error);
}

} // namespace qm
