#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <vector>

/// Who a child process runs as: its user, its group and the groups it belongs to besides.
struct Identity {
  uid_t user;
  gid_t group;
  std::vector<gid_t> groups;
};

/// What a child process is refused, as some machines and file systems refuse it.
enum class Refusal {
  Nothing,
  UnnamedFiles,  ///< every open of a file without a name fails, as on NFS, vfat or FUSE
  Threads,       ///< no thread can be started, as under a low limit of processes
  OneProcessor,  ///< the process may run on one processor only
};

/// The exit status of a child that could not be set up as asked.
inline constexpr int kChildCannotStart = 125;

/// Runs `body` in a child process, as `identity` when given and refused `refusal`, and `meanwhile` in
/// this one until the child ends; gives the child's wait status (its exit status is `body`'s result, or
/// `kChildCannotStart`). The child is started while this process has one thread, as the threads it
/// starts need.
int InChild(const std::function<int()>& body, const std::optional<Identity>& identity, Refusal refusal,
            const std::function<void()>& meanwhile = [] {});

/// True when a child's wait status says it could not be set up as asked.
bool CouldNotStart(int status);
