#pragma once

// Seeded mutants of sample texts for the fuzz tests: bit flips, random and
// syntax bytes, words of the format, cuts and copies, one to three at a
// time. The same seed gives the same mutants on every run and standard
// library.

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace FuzzTest {

class TMutator {
public:
    // Symbols and Words are pieces of the format, inserted so that mutants
    // often stay close to valid text; both must outlive the mutator.
    TMutator(uint32_t seed, std::string_view symbols, std::span<const std::string> words)
        : FRandom(seed), FSymbols(symbols), FWords(words)
    {
    }

    std::string Mutate(std::string text)
    {
        const size_t count = 1 + Below(3);
        for (size_t i = 0; i < count; ++i)
            MutateOnce(text);
        return text;
    }

private:
    std::mt19937 FRandom;
    std::string_view FSymbols;
    std::span<const std::string> FWords;

    // Plain modulo rather than a distribution: the same mutants on every
    // standard library.
    size_t Below(size_t bound) { return FRandom() % bound; }

    char RandomByte() { return static_cast<char>(Below(256)); }

    void MutateOnce(std::string& text)
    {
        const size_t pos = Below(text.size() + 1);
        const size_t length = std::min(Below(64) + 1, text.size() - pos);
        switch (Below(8)) {
        case 0:
            if (pos < text.size())
                text[pos] = static_cast<char>(text[pos] ^ (1 << Below(8)));
            break;
        case 1:
            if (pos < text.size())
                text[pos] = RandomByte();
            break;
        case 2: text.insert(pos, 1, RandomByte()); break;
        case 3: text.insert(pos, 1, FSymbols[Below(FSymbols.size())]); break;
        case 4: text.insert(pos, FWords[Below(FWords.size())]); break;
        case 5: text.erase(pos, std::min(length, size_t{8})); break;
        case 6: text.resize(pos); break;
        case 7: text.insert(Below(text.size() + 1), text.substr(pos, length)); break;
        }
    }
};

}  // namespace FuzzTest
