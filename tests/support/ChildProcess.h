#pragma once
// Runs a piece of a test in a child process, so that a crash or a kill in it
// (a simulated power cut) leaves the test itself running.
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Runs f in a forked child and returns its exit code: 0 when f returned, 3
// when it threw, what f passed to _exit, and -1 when the child did not exit.
inline int exitCodeOfChild(const std::function<void()>& f) {
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            f();
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
