#pragma once
// The error that a platform operation raises, carrying the message the user sees. The
// system's own code raises none; the form creation catches these and shows the message.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A conversion of text to a number or colour failed.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
