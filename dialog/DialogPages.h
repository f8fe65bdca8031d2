#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Dialog {

// The dialog's pages in the order of their tabs; each tab sheet's Tag is
// its page's ordinal.
enum class TDialogPage : uint8_t {
    pageVGA,
    pageInternet,
    pageHSB,
    pageRGB,
    pageCMY,
    pageCMYK,
    pageGray,
    pageWindows,
    pageInfo
};

// The page's ordinal, which is also its tab sheet's Tag.
constexpr int Ordinal(TDialogPage page) { return static_cast<int>(page); }

constexpr int DialogPageCount = Ordinal(TDialogPage::pageInfo) + 1;

// Whether the value is one of the nine pages.
constexpr bool IsDialogPage(TDialogPage page) { return Ordinal(page) < DialogPageCount; }

// The pages' names by ordinal, as descriptions write them.
inline constexpr std::array<std::string_view, DialogPageCount> DialogPageNames{
    "pageVGA",  "pageInternet", "pageHSB",     "pageRGB", "pageCMY",
    "pageCMYK", "pageGray",     "pageWindows", "pageInfo"};

// A set of pages in 16 bits: bit n stands for the page of ordinal n. Bits 9
// to 15 are always clear. A value outside the nine pages has no bit: no set
// contains it, and including or excluding it leaves the set as it is.
struct TDialogPages {
    constexpr TDialogPages() = default;
    constexpr explicit TDialogPages(uint16_t bits) : Bits(bits & AllBits) {}
    constexpr TDialogPages(std::initializer_list<TDialogPage> pages)
    {
        for (TDialogPage page : pages)
            Include(page);
    }
    static constexpr TDialogPages All() { return TDialogPages(AllBits); }

    constexpr bool Contains(TDialogPage page) const { return (Bits & Bit(page)) != 0; }
    constexpr void Include(TDialogPage page) { Bits = static_cast<uint16_t>(Bits | Bit(page)); }
    constexpr void Exclude(TDialogPage page) { Bits = static_cast<uint16_t>(Bits & ~Bit(page)); }
    constexpr bool Empty() const { return Bits == 0; }
    constexpr explicit operator uint16_t() const { return Bits; }
    friend constexpr bool operator==(TDialogPages, TDialogPages) = default;

    uint16_t Bits = 0;

private:
    static constexpr uint16_t AllBits = (1u << DialogPageCount) - 1;
    static constexpr uint16_t Bit(TDialogPage page)
    {
        if (!IsDialogPage(page))
            return 0;
        return static_cast<uint16_t>(1u << static_cast<unsigned>(page));
    }
};

}  // namespace Dialog
