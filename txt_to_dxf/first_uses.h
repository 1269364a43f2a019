#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// Hashes a name held or only looked at, so that looking one up copies nothing.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

/// Names in the order they first come, each once.
class FirstUses {
 public:
  void See(std::string_view name) {
    // Block rows mostly repeat one of a few names: those are found without hashing.
    for (const std::size_t recent : recent_) {
      if (recent < names_.size() && names_[recent] == name) return;
    }
    const auto known = indexOf_.find(name);
    std::size_t index = names_.size();
    if (known != indexOf_.end()) {
      index = known->second;
    } else {
      names_.emplace_back(name);
      indexOf_.emplace(name, index);
    }
    recent_[next_] = index;
    next_ = (next_ + 1) % recent_.size();
  }

  const std::vector<std::string>& names() const { return names_; }

 private:
  static constexpr std::size_t kNone = ~std::size_t{0};

  std::vector<std::string> names_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> indexOf_;
  std::array<std::size_t, 4> recent_ = {kNone, kNone, kNone, kNone};
  std::size_t next_ = 0;
};
