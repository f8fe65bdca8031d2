#pragma once

// Files of the user colours: where a store key keeps them, and reading and
// writing whole files. Private to the component.

#include <string>

namespace Vantix::Detail {

// Raises Rtl::Exception for a key that is not one plain file name: one with
// '/', "..", control characters, the name "." or more than 255 bytes. The
// empty key is allowed: it keeps nothing.
void CheckStoreKey(const std::string& key);

// $XDG_CONFIG_HOME/<key>/user-colors.gpl, or ~/.config/<key>/... when that
// is unset or relative; empty for the empty key or when neither is known.
std::string StoreFile(const std::string& key);

// The whole file; raises Rtl::Exception naming the path when it cannot be
// read or is larger than a palette file has reason to be.
std::string ReadTextFile(const std::string& path);

// Writes a temporary file beside the path and renames it over the path, so
// that readers and concurrent writers only ever see one whole version.
// Raises Rtl::Exception naming the path; the temporary file is then gone.
void ReplaceFile(const std::string& path, const std::string& text);

}  // namespace Vantix::Detail
