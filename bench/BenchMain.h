#pragma once

// A benchmark main that prints, after the usual table, the time of each of
// our benchmarks as a ratio of its Qt peer's. Peers are declared with
// VANTIX_PEER(ours, theirs).

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Bench {

std::vector<std::pair<std::string, std::string>>& Peers();

struct TPeerRegistration {
    TPeerRegistration(const char* ours, const char* theirs) { Peers().emplace_back(ours, theirs); }
    // Benchmarks with an argument: ours/N against theirs/N for each N.
    TPeerRegistration(const std::string& ours, const std::string& theirs,
                      std::initializer_list<int> sizes)
    {
        for (int n : sizes)
            Peers().emplace_back(ours + "/" + std::to_string(n), theirs + "/" + std::to_string(n));
    }
};

}  // namespace Bench

#define VANTIX_PEER_CAT2(a, b) a##b
#define VANTIX_PEER_CAT(a, b) VANTIX_PEER_CAT2(a, b)
#define VANTIX_PEER(ours, theirs) \
    static const Bench::TPeerRegistration VANTIX_PEER_CAT(peer_, __LINE__)(#ours, #theirs)
// VANTIX_SIZED_PEERS(OursRead, QtBuild, 1, 10): OursRead/1 against QtBuild/1, ...
#define VANTIX_SIZED_PEERS(ours, theirs, ...)                                              \
    static const Bench::TPeerRegistration VANTIX_PEER_CAT(peer_, __LINE__)(#ours, #theirs, \
                                                                           {__VA_ARGS__})
