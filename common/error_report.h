// The common error report and the guard around every named procedure: an
// unexpected failure inside the procedure is shown once, with the procedure's
// name as caption, and its error number is returned to the caller.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace kobuto {

// A runtime error with its number; `what()` is the text shown in the box.
class Error : public std::runtime_error {
 public:
  explicit Error(int32_t number, std::string text = {});
  int32_t number() const { return number_; }

 private:
  int32_t number_;
};

[[noreturn]] void Raise(int32_t number, std::string text = {});
// Raises the runtime number of an OS error, naming the file it concerns.
[[noreturn]] void RaiseErrno(int osError, std::string_view path);

// Shows the error box: the description of errNumber, then "(number)", warning
// icon, caption procName, one OK button. Returns errNumber unchanged.
int32_t ShowErrorBox(int32_t errNumber, std::string_view procName);
// The same with a more precise description than the standard text.
int32_t ShowErrorBox(int32_t errNumber, std::string_view procName, std::string_view description);

// Call inside a catch block: works out the error number (and text) of the
// exception being handled.
int32_t CurrentErrorNumber(std::string* text = nullptr);

// Call inside a catch block: shows the error box for the exception being
// handled with procName as caption and returns its number.
int32_t ReportCurrentError(std::string_view procName);

// Runs body as the named procedure procName. body returns a status (0 = success)
// or nothing; an exception becomes the error box and its number.
template <class Body>
int32_t Guard(std::string_view procName, Body&& body) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
      body();
      return 0;
    } else {
      return static_cast<int32_t>(body());
    }
  } catch (...) {
    return ReportCurrentError(procName);
  }
}

}  // namespace kobuto
