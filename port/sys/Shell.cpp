#include "port/sys/Shell.h"

#include "port/sys/Files.h"

#include <cerrno>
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

void SetShellOpener(std::string program)
{
    Opener() = program.empty() ? kDefaultOpener : std::move(program);
}

} // namespace port
