#include "port/sys/Shell.h"

#include "port/sys/Files.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace port {

namespace {

constexpr const char* kDefaultOpener = "xdg-open";

std::string& Opener()
{
    static std::string sOpener = kDefaultOpener;
    return sOpener;
}

// Starts the opener detached (a grandchild, so no zombie is left and the program does not
// wait for the application). The answer is whether exec succeeded, told through a pipe that
// exec closes.
bool Launch(const std::string& systemPath)
{
    const std::string program = Opener();
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(systemPath.c_str()), nullptr};
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            ::execvp(argv[0], argv);
        }
        if (grandchild > 0)
            ::_exit(0);
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    while ((n = ::read(pipeFds[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(pipeFds[0]);
    return n == 0;
}

bool LaunchExisting(std::string_view path)
{
    const std::string systemPath = FindExistingPath(path);
    struct stat st;
    if (systemPath.empty() || ::stat(systemPath.c_str(), &st) != 0)
        return false;
    return Launch(systemPath);
}

} // namespace

bool ShellOpen(std::string_view path)
{
    return LaunchExisting(path);
}

bool ShellExplore(std::string_view folderPath)
{
    return LaunchExisting(folderPath);
}

bool ShellOpenAddress(std::string_view address)
{
    // An address starting with '-' would read as an option of the opener.
    if (address.empty() || address.front() == '-')
        return false;
    return Launch(std::string(address));
}

void SetShellOpener(std::string program)
{
    Opener() = program.empty() ? kDefaultOpener : std::move(program);
}

// --- Programs run and followed to their end ---

uint32_t StartProgram(const std::vector<std::string>& arguments, RunningProgram& program)
{
    program.watcher = -1;
    if (arguments.empty())
        return kErrorInvalidParameter;
    // Everything the children use is made before fork.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return ErrorFromErrno(errno);
    const pid_t watcher = ::fork();
    if (watcher < 0) {
        const int error = errno;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return ErrorFromErrno(error);
    }
    if (watcher == 0) {
        ::close(pipeFds[0]);
        const pid_t child = ::fork();
        if (child == 0) {
            ::setsid();
            ::execvp(argv[0], argv.data());
            const int error = errno;
            [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &error, sizeof error);
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        if (child < 0)
            ::_exit(126);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
    }
    ::close(pipeFds[1]);
    // The pipe closes without data once exec succeeded; a failed exec writes its errno.
    int execError = 0;
    ssize_t n;
    while ((n = ::read(pipeFds[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(pipeFds[0]);
    if (n > 0) {
        int status = 0;
        while (::waitpid(watcher, &status, 0) < 0 && errno == EINTR) {
        }
        return ErrorFromErrno(execError);
    }
    program.watcher = watcher;
    return kErrorNone;
}

bool PollProgram(RunningProgram& program, int& exitCode)
{
    if (program.watcher < 0)
        return true;
    int status = 0;
    pid_t done;
    while ((done = ::waitpid(program.watcher, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (done == 0)
        return false;
    program.watcher = -1;
    exitCode = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 125 ? WEXITSTATUS(status) : -1;
    return true;
}

void AbandonProgram(RunningProgram& program)
{
    if (program.watcher < 0)
        return;
    ::kill(program.watcher, SIGKILL);
    int status = 0;
    while (::waitpid(program.watcher, &status, 0) < 0 && errno == EINTR) {
    }
    program.watcher = -1;
}

} // namespace port
