// The render worker: one process that speaks prompts for a generation pass.
// Speech engines keep global state, so a pass renders on several cores by
// running several of these, each fed over the socket it inherits
// (kWorkerConnectionFd).
#include "RenderWorker.h"

#include <clocale>
#include <cstdlib>
#include <string_view>
#include <csignal>
#include <fcntl.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A worker ends with the program that started it: left alone, it would
// go on writing prompts into a folder the next pass believes it holds.
// Asked of the kernel again after every start afresh (an exec keeps it,
// but costs nothing to ask). A parent gone before the request is seen by
// comparing with the process that made the connection.
bool endWithTheProgram() {
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        return true;
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(quorvane::kWorkerConnectionFd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return true; // not started by a pass; nothing to compare with
    return ::getppid() == peer.pid;
}

} // namespace

int main(int argc, char** argv) {
    if (!endWithTheProgram())
        return 1;
    std::setlocale(LC_ALL, "");
    // Each prompt allocates and frees its audio buffers again. By default
    // glibc hands the freed memory back to the system after every prompt and
    // then faults it in, page by page, for the next one: with flite that was
    // about 300 page faults and 3 ms of system time per prompt. A worker lives
    // for one pass and holds a few megabytes, so it keeps them.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    // Ctrl+C at a terminal reaches the whole process group; the program
    // that started this worker lets the prompt being spoken finish, and
    // ends the worker by closing its socket.
    std::signal(SIGINT, SIG_IGN);
    // Engines may print; keep that off the pass's own output and away from the socket.
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    // The pass's output folder, open as kWorkerFolderFd when the pass gave one: jobs
    // name their files relative to it, so every prompt goes into the folder
    // the pass opened, whatever its path leads to now.
    struct stat folder {};
    const bool hasFolder =
        ::fstat(quorvane::kWorkerFolderFd, &folder) == 0 && S_ISDIR(folder.st_mode);
    // Started afresh by itself (see runRenderWorker), it reads its settings
    // from the memory file it was given rather than from the pass.
    int settingsSource = quorvane::kWorkerConnectionFd;
    const std::string_view option = quorvane::kSettingsOption;
    if (argc == 2 && std::string_view(argv[1]).substr(0, option.size()) == option) {
        settingsSource = std::atoi(argv[1] + option.size());
        if (settingsSource < quorvane::kFirstSettingsFd)
            return 2;
    }
    return quorvane::runRenderWorker(quorvane::kWorkerConnectionFd, settingsSource,
                                     hasFolder ? quorvane::kWorkerFolderFd : AT_FDCWD);
}
