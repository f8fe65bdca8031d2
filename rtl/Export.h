#pragma once

// Symbols marked VANTIX_API are exported from the shared library; everything
// else is built with hidden visibility.
#if defined(_WIN32)
#define VANTIX_API
#else
#define VANTIX_API __attribute__((visibility("default")))
#endif
