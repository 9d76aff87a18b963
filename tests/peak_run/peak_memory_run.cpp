// vorela_peak_run OUT_FILE PROGRAM [ARGS...]: runs PROGRAM with ARGS (standard
// streams passed through), waits for it and writes into OUT_FILE the largest
// resident size, in bytes, of PROGRAM and every child it waited for (FFmpeg
// runs of the tool included). Exits with PROGRAM's exit code, or 128 + the
// signal that ended it.
//
// A test process cannot ask this of one child: RUSAGE_CHILDREN keeps the
// largest size of all the children it ever waited for, so an earlier, larger
// run would hide every later one.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vorela_peak_run OUT_FILE PROGRAM [ARGS...]\n");
        return 2;
    }
    const pid_t child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
        ::execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return 2;
    }
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    if (std::FILE* out = std::fopen(argv[1], "w")) {
        std::fprintf(out, "%lld\n", static_cast<long long>(usage.ru_maxrss) * 1024);
        std::fclose(out);
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 2;
}
