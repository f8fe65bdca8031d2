#pragma once

#include <exception>
#include <string>

#include "rtl/Export.h"

namespace Rtl {

// Base of every error the package raises; what() gives Message().
class VANTIX_API Exception : public std::exception {
public:
    explicit Exception(std::string message);

    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// Raised when text cannot be converted to a number, or a Format string does
// not fit its arguments.
class VANTIX_API EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace Rtl
