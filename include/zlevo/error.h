// Failures of the library's functions, returned as values: a code a caller
// can act on and a message a person can read. The library never prints; a
// front end decides what to say and how the run ends.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace zlevo {

enum class Errc {
  kNone = 0,
  kOpenFailed,         // the file cannot be opened
  kReadFailed,         // the file cannot be read, or its content is not what it claims
  kNoRecords,          // the file holds no record that can be read
  kMissingColumn,      // a role (label, date, value) has no column
  kCancelled,          // the user chose to stop (a front end's answer)
  kInputEnded,         // the user's input ended while a question waited (front ends)
  kBadCondition,       // a case selection that cannot decide cases
  kNoCasesSelected,    // a case selection kept no case
  kNothingToEstimate,  // no record in the window, or no series survives aggregation
  kBadArgument,        // a value outside what the function accepts
  kWriteFailed,        // an output could not be written
};

struct Error {
  Errc code = Errc::kNone;
  std::string message;

  Error() = default;
  Error(Errc c, std::string m) : code(c), message(std::move(m)) {}
  explicit operator bool() const { return code != Errc::kNone; }
};

// A value or the error that kept it from being made.
template <typename T>
class Expected {
 public:
  Expected(T value) : v_(std::move(value)) {}  // NOLINT: implicit by design
  Expected(Error error) : v_(std::move(error)) {}  // NOLINT

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

}  // namespace zlevo
