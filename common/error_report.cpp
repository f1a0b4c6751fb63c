/*
 * Builds numbered exceptions, shows them in a message box, and maps the exception being handled
 * onto a runtime number. CurrentErrorNumber rethrows the active exception to classify it.
 * ReportCurrentError then passes the number and text to ShowErrorBox, which shows them through
 * CurrentUi.
 */
#include "common/error_report.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "common/error_number.h"
#include "common/ui.h"
#include "common/paths.h"

namespace kobuto {

Error::Error(int32_t number, std::string text)
    : std::runtime_error(text.empty() ? ErrorText(number) : std::move(text)), number_(number) {}

void Raise(int32_t number, std::string text) { throw Error(number, std::move(text)); }

void RaiseErrno(int osError, std::string_view path) {
  int32_t number = ErrorFromErrno(osError);
  std::string text = ErrorText(number);
  // For example "File not found: a.txt".
  if (!path.empty()) text += ": " + std::string(path);
  throw Error(number, std::move(text));
}

int32_t ShowErrorBox(int32_t errNumber, std::string_view procName) {
  return ShowErrorBox(errNumber, procName, ErrorText(errNumber));
}

int32_t ShowErrorBox(int32_t errNumber, std::string_view procName, std::string_view description) {
  std::string text(description);
  // For example "File not found (53)".
  text += " (" + std::to_string(errNumber) + ")";
  CurrentUi().ShowMessage(text, procName, MsgIcon::Warning, MsgButtons::Ok);
  return errNumber;
}

int32_t CurrentErrorNumber(std::string* text) {
  int32_t number = err::kInternal;
  std::string description;
  try {
    // Rethrowing needs an active exception; outside a catch block this calls std::terminate.
    throw;
  } catch (const Error& e) {
    number = e.number();
    description = e.what();
  } catch (const std::bad_alloc&) {
    number = err::kOutOfMemory;
  } catch (const std::filesystem::filesystem_error& e) {
    number = ErrorFromErrno(e.code().value());
    description = ErrorText(number);
    if (!e.path1().empty()) description += ": " + Utf8Of(e.path1());
  } catch (const std::system_error& e) {
    number = ErrorFromErrno(e.code().value());
  } catch (const std::overflow_error&) {
    number = err::kOverflow;
  } catch (const std::out_of_range&) {
    number = err::kSubscriptOutOfRange;
  } catch (const std::length_error&) {
    number = err::kOutOfMemory;
  } catch (const std::invalid_argument&) {
    number = err::kInvalidCall;
  } catch (...) {
    number = err::kInternal;
  }
  // Only Error and filesystem_error keep a description of their own; every other case shows the
  // standard text of its number.
  if (text) *text = description.empty() ? ErrorText(number) : description;
  return number;
}

int32_t ReportCurrentError(std::string_view procName) {
  std::string text;
  int32_t number = CurrentErrorNumber(&text);
  return ShowErrorBox(number, procName, text);
}

}  // namespace kobuto
