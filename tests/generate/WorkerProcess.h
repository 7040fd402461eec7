#pragma once

#include "generate/RenderWorker.h"

#include <cerrno>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorvane::test {

// One render worker program started as WorkerPool starts it: its end of a
// socket pair at kWorkerConnectionFd, without an output folder.
class WorkerProcess {
public:
    WorkerProcess() {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], kWorkerConnectionFd);
        char name[] = "quorvane-render-worker";
        char* const argv[] = {name, nullptr};
        if (::posix_spawn(&m_pid, QUORVANE_RENDER_WORKER, &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        m_connection = ends[0];
    }
    ~WorkerProcess() {
        ::close(m_connection);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    int connection() const { return m_connection; }
    bool alive() const { return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; }

    // Ends the input as a pass does and waits for the worker: its exit
    // status, -1 when it was not started or did not exit normally.
    int exitStatusAfterEnd() {
        if (m_pid <= 0)
            return -1;
        ::shutdown(m_connection, SHUT_WR);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_connection = -1;
};

} // namespace quorvane::test
