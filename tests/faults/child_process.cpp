/*
 * Runs a function in a forked child that may first take on another identity and lose an ability,
 * such as starting threads, while the parent stays as it was. InChild sets the identity, then
 * Refuse applies the limit by a system call filter or a processor mask, and only then the body
 * runs. A failed step ends the child with kChildCannotStart.
 */
#include "tests/faults/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

#if defined(__x86_64__)
/// Installs a filter of system calls that fails `call` with `error` when its argument `argument` has any
/// of the bits `bits` (all calls `call` when `bits` is 0); false where that is refused.
bool FailCall(int call, int argument, std::uint32_t bits, int error) {
  // Testing bits takes two more instructions, so a call with another number jumps over three, not
  // one, to reach the final ALLOW.
  const auto past = static_cast<std::uint8_t>(bits == 0 ? 1 : 3);  // the instructions to the ERRNO
  std::vector<sock_filter> code = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, past),
  };
  if (bits != 0) {
    // Loads the low half of a 64-bit argument, so only bits 0 to 31 can be tested; argument 2 lies
    // at 16 + 8 * 2 = 32.
    code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<std::uint32_t>(offsetof(seccomp_data, args) + 8 * argument)));
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, bits, 0, 1));
  }
  code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)));
  code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
  // Without no_new_privs an unprivileged process may not install a filter, so it is set first.
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

bool RefuseUnnamedFiles() {
  // O_TMPFILE includes O_DIRECTORY; left in, that bit would make the filter refuse opening folders
  // too.
  if (!FailCall(__NR_openat, 2, O_TMPFILE & ~O_DIRECTORY, EOPNOTSUPP)) return false;
  const int probe = ::open("/tmp", O_RDWR | O_TMPFILE, 0600);
  if (probe >= 0) ::close(probe);
  return probe < 0 && errno == EOPNOTSUPP;
}

// clone3 passes its flags in a structure the filter cannot read, so it is refused whole; clone has
// them in argument 0, so a plain fork still works.
bool RefuseThreads() {
  // The newer call is refused as a kernel without it would refuse it, so that the older one is tried.
  if (!FailCall(__NR_clone3, 0, 0, ENOSYS) || !FailCall(__NR_clone, 0, CLONE_THREAD, EAGAIN)) return false;
  try {
    std::thread([] {}).join();
    return false;
  } catch (const std::system_error&) {
    return true;
  }
}
#else
bool RefuseUnnamedFiles() { return false; }
bool RefuseThreads() { return false; }
#endif

// Keeps the lowest processor already allowed, as 0 may not be among them: of 2 and 3 it keeps 2.
bool RunOnOneProcessor() {
  cpu_set_t mask;
  if (::sched_getaffinity(0, sizeof mask, &mask) != 0) return false;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &mask)) continue;
    CPU_ZERO(&mask);
    CPU_SET(cpu, &mask);
    return ::sched_setaffinity(0, sizeof mask, &mask) == 0;
  }
  return false;
}

bool Refuse(Refusal refusal) {
  switch (refusal) {
    case Refusal::Nothing: return true;
    case Refusal::UnnamedFiles: return RefuseUnnamedFiles();
    case Refusal::Threads: return RefuseThreads();
    case Refusal::OneProcessor: return RunOnOneProcessor();
  }
  return false;
}

// The user changes last: once root is given up, the groups can no longer be set.
bool BecomeIdentity(const Identity& identity) {
  return ::setgroups(identity.groups.size(), identity.groups.data()) == 0 &&
         ::setresgid(identity.group, identity.group, identity.group) == 0 &&
         ::setresuid(identity.user, identity.user, identity.user) == 0;
}

}  // namespace

int InChild(const std::function<int()>& body, const std::optional<Identity>& identity, Refusal refusal,
            const std::function<void()>& meanwhile) {
  const pid_t child = ::fork();
  if (child == 0) {
    // _exit skips the exit handlers and output buffers inherited from the parent, which would
    // otherwise run and be flushed twice.
    if ((identity && !BecomeIdentity(*identity)) || !Refuse(refusal)) ::_exit(kChildCannotStart);
    ::_exit(body());
  }
  meanwhile();
  int status = -1;
  ::waitpid(child, &status, 0);
  return status;
}

// A body must not return 125 itself, or its result reads as a failed start; a child ended by a
// signal gives false.
bool CouldNotStart(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == kChildCannotStart; }
