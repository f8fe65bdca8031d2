#pragma once

// A benchmark main that prints, after the usual table, the time of each of
// our benchmarks as a ratio of its Qt peer's. Peers are declared with
// VANTIX_PEER(ours, theirs).

#include <string>
#include <utility>
#include <vector>

namespace Bench {

std::vector<std::pair<std::string, std::string>>& Peers();

struct TPeerRegistration {
    TPeerRegistration(const char* ours, const char* theirs) { Peers().emplace_back(ours, theirs); }
};

}  // namespace Bench

#define VANTIX_PEER_CAT2(a, b) a##b
#define VANTIX_PEER_CAT(a, b) VANTIX_PEER_CAT2(a, b)
#define VANTIX_PEER(ours, theirs) \
    static const Bench::TPeerRegistration VANTIX_PEER_CAT(peer_, __LINE__)(#ours, #theirs)
