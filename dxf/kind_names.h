#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A set of 64-bit hashes in one flat table (open addressing, at most three quarters full), for
/// counting distinct items at eight bytes and a little room each.
class DistinctHashes {
 public:
  /// Adds a hash; true when it was not there yet.
  bool Insert(std::uint64_t hash);
  /// Adds every hash of `other`.
  void Merge(const DistinctHashes& other);
  std::int64_t size() const { return static_cast<std::int64_t>(size_); }

 private:
  void Grow();
  void InsertEvery(const std::vector<std::uint64_t>& slots);

  std::vector<std::uint64_t> slots_;  // a power of two of them, 0 for an empty one; none before the first
  std::size_t size_ = 0;
};

/// A 64-bit hash of the bytes, the same for the same bytes in every run and thread.
std::uint64_t HashOfBytes(std::string_view bytes);

/// The distinct names of the kinds of entity a listing did not list, for its summary: the first
/// `kNamed` in byte order are kept, the others only counted, by their hashes. Adding the same names in
/// any order, or merging sets of them, gives the same names and the same count.
class KindNames {
 public:
  static constexpr std::size_t kNamed = 20;

  void Add(std::string_view name);
  /// Adds every name added to `other`.
  void Merge(const KindNames& other);

  /// The first names in byte order, `kNamed` at most.
  std::vector<std::string>::const_iterator begin() const { return named_.begin(); }
  std::vector<std::string>::const_iterator end() const { return named_.end(); }
  /// How many distinct names there are besides those kept. Two names count as one only where their
  /// hashes meet, which among ten million names happens about once in 370,000 drawings.
  std::int64_t more() const;

 private:
  void Keep(std::string_view name);

  std::vector<std::string> named_;  // sorted
  DistinctHashes hashes_;           // of every name
};

/// The summary's line of the entities a conversion left aside: " 12 entidades no transformadas: "
/// and the first names, then how many more there are.
std::string NotTransformedLine(std::int64_t count, const KindNames& names);
