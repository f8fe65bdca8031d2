// Many runs in one process: every form goes, and the heap does not grow
// with the number of runs. Under AddressSanitizer LeakSanitizer checks the
// heap at exit instead.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "ComponentTestSupport.h"
#include "platform/Button.h"
#include "platform/Panel.h"

#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

namespace ComponentTest {
namespace {

using namespace Platform;

constexpr int Runs = 1000;
constexpr int Settled = 50;  // the heap is measured from this run on
constexpr size_t HeapMargin = 256 * 1024;

size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return 0;
#else
    return mallinfo2().uordblks;
#endif
}

// Calls run for each run; checks the forms and the heap over all of them.
void Soak(const char* what, TVantixDialog& dialog, const std::function<void(int)>& run)
{
    ProcessEvents();
    const size_t forms = FormCount();
    size_t settled = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= Runs; ++n) {
        run(n);
        if (testing::Test::HasFatalFailure())
            return;
        ASSERT_EQ(dialog.GetDialog(), nullptr) << "run " << n;
        ProcessEvents();
        ASSERT_EQ(FormCount(), forms) << "run " << n;
        if (n == Settled)
            settled = HeapInUse();
    }
    const size_t last = HeapInUse();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %d runs in %.1f s; heap in use after run %d: %zu, after run %d: %zu\n", what,
                Runs, seconds, Settled, settled, Runs, last);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LE(last, settled + HeapMargin) << "the heap grew with the runs";
#endif
}

TEST(SoakTest, AThousandModalRunsFreeEveryFormAndLeakNothing)
{
    TVantixDialog dialog(nullptr);
    PrepareRun(dialog);
    int applies = 0;
    dialog.OnApply = [&](TObject*) { ++applies; };
    Soak("Execute", dialog, [&](int n) {
        TModalDriver driver;
        driver.Then([n](TfrmVantixDialog& form) {
            Click(Cell(form, 5));
            // Cancel, Escape and the window's close in turn.
            if (n % 3 == 0)
                Click(Control<TButton>(form, "btnCancel"));
            else if (n % 3 == 1)
                PressKey(form, Qt::Key_Escape);
            else
                CloseWindow(form);
        });
        ASSERT_FALSE(dialog.Execute()) << "run " << n;
        ASSERT_EQ(dialog.Color(), clYellow) << "run " << n;
    });
    EXPECT_EQ(applies, Runs);
}

TEST(SoakTest, AThousandModelessRunsReleaseEveryFormAndLeakNothing)
{
    TVantixDialog dialog(nullptr);
    PrepareRun(dialog);
    int applies = 0;
    dialog.OnApply = [&](TObject*) { ++applies; };
    Soak("Show", dialog, [&](int n) {
        dialog.Show();
        TfrmVantixDialog* form = dialog.GetDialog();
        ASSERT_NE(form, nullptr) << "run " << n;
        ProcessEvents();  // painted, as a shown form is
        Click(Cell(*form, 5));
        Click(Control<TButton>(*form, "btnOk"));      // Apply
        Click(Control<TButton>(*form, "btnCancel"));  // Close: back to the saved yellow
        ASSERT_EQ(dialog.Color(), clYellow) << "run " << n;
    });
    EXPECT_EQ(applies, Runs);
}

}  // namespace
}  // namespace ComponentTest
