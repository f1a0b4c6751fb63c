// The rows of a loaded table as the statistics read them: either the stored
// records in place (a read-only view of the table file, nothing copied) or
// rows of its own in memory (a table that had to be sorted, or rows a test
// built). Reading is the same either way; changing the rows first makes
// them its own.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "common/file_system.h"

namespace kobuto {

template <class Rec>
class TableRows {
 public:
  TableRows() = default;
  TableRows(std::vector<Rec> rows) : owned_(std::move(rows)) { Point(); }  // NOLINT: a vector reads as rows
  TableRows(std::initializer_list<Rec> rows) : owned_(rows) { Point(); }
  TableRows(const TableRows& other) { *this = other; }
  TableRows(TableRows&& other) noexcept { *this = std::move(other); }
  TableRows& operator=(const TableRows& other) {
    if (this == &other) return *this;
    file_ = other.file_;
    owned_ = other.owned_;
    if (file_) {
      first_ = other.first_;
      count_ = other.count_;
    } else {
      Point();
    }
    return *this;
  }
  TableRows& operator=(TableRows&& other) noexcept {
    if (this == &other) return *this;
    file_ = std::move(other.file_);
    bool mapped = file_ != nullptr;
    const Rec* first = other.first_;
    size_t count = other.count_;
    owned_ = std::move(other.owned_);
    if (mapped) {
      first_ = first;
      count_ = count;
    } else {
      Point();
    }
    other.clear();
    return *this;
  }

  // The stored records in place; file keeps them readable.
  static TableRows InPlace(std::shared_ptr<const FileView> file, const Rec* first, size_t count) {
    TableRows rows;
    rows.file_ = std::move(file);
    rows.first_ = first;
    rows.count_ = count;
    return rows;
  }
  // Whether the rows are the stored records in place (not a copy).
  bool inPlace() const { return file_ != nullptr; }

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const Rec* data() const { return first_; }
  const Rec& operator[](size_t i) const { return first_[i]; }
  const Rec* begin() const { return first_; }
  const Rec* end() const { return first_ + count_; }
  const Rec& front() const { return first_[0]; }
  const Rec& back() const { return first_[count_ - 1]; }

  // Changing the rows: the stored records are copied first.
  std::vector<Rec>& Own() {
    if (file_) {
      owned_.assign(first_, first_ + count_);
      file_.reset();
    }
    return owned_;
  }
  operator std::span<Rec>() {  // NOLINT: a sort takes the rows as they are
    std::vector<Rec>& rows = Own();
    Point();
    return {rows.data(), rows.size()};
  }
  void push_back(const Rec& rec) {
    Own().push_back(rec);
    Point();
  }
  Rec& back() {
    Own();
    Point();
    return owned_.back();
  }
  void insert(const Rec* at, const Rec& rec) {
    size_t i = static_cast<size_t>(at - first_);
    Own().insert(owned_.begin() + static_cast<std::ptrdiff_t>(i), rec);
    Point();
  }
  void erase(const Rec* at) {
    size_t i = static_cast<size_t>(at - first_);
    Own().erase(owned_.begin() + static_cast<std::ptrdiff_t>(i));
    Point();
  }
  void clear() {
    file_.reset();
    owned_.clear();
    Point();
  }

  friend bool operator==(const TableRows& a, const TableRows& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!(a[i] == b[i])) return false;
    }
    return true;
  }

 private:
  void Point() {
    first_ = owned_.data();
    count_ = owned_.size();
  }

  std::shared_ptr<const FileView> file_;
  std::vector<Rec> owned_;
  const Rec* first_ = nullptr;
  size_t count_ = 0;
};

}  // namespace kobuto
