/*
 * Moves the message into the base exception, sparing a second copy.
 */
#include "rtl/Exception.h"

#include <utility>

namespace Rtl {

Exception::Exception(std::string message) : FMessage(std::move(message)) {}

}  // namespace Rtl
