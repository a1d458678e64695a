/*
 * Keeps the process-wide error presenters behind one mutex and turns exceptions, with their nested
 * details, into the text handed to them.
 */
#include "platform/ErrorReport.h"

#include <cstdio>
#include <exception>
#include <mutex>

namespace platform {
namespace {

std::mutex& PresenterMutex() {
  static std::mutex mutex;
  return mutex;
}

ErrorPresenter& Presenter() {
  static ErrorPresenter presenter;
  return presenter;
}

ErrorPresenter& DefaultPresenter() {
  static ErrorPresenter presenter;
  return presenter;
}

}  // namespace

void SetErrorPresenter(ErrorPresenter presenter) {
  std::lock_guard lock(PresenterMutex());
  Presenter() = std::move(presenter);
}

void SetDefaultErrorPresenter(ErrorPresenter presenter) {
  std::lock_guard lock(PresenterMutex());
  DefaultPresenter() = std::move(presenter);
}

void ReportError(const std::string& message) {
  ErrorPresenter presenter;
  {
    std::lock_guard lock(PresenterMutex());
    // The window's presenter wins over the default. The copy is called after the lock is released,
    // so a presenter may install another without deadlocking.
    presenter = Presenter() ? Presenter() : DefaultPresenter();
  }
  if (presenter)
    presenter(message);
  else
    std::fprintf(stderr, "%s\n", message.c_str());
}

void ReportCurrentException() { ReportError(CurrentErrorText()); }

std::string ErrorText(const std::exception& error) {
  std::string text = error.what();
  try {
    // Recurses through each nested level; a nested detail that is not a std::exception adds
    // nothing to the text.
    std::rethrow_if_nested(error);
  } catch (const std::exception& detail) {
    text += ": " + ErrorText(detail);
  } catch (...) {
  }
  return text;
}

std::string CurrentErrorText() {
  try {
    // Rethrows the exception in flight so std::exception can be told apart from anything else;
    // with none in flight, std::terminate is called.
    throw;
  } catch (const std::exception& error) {
    return ErrorText(error);
  } catch (...) {
    return "Unknown error";
  }
}

}  // namespace platform
