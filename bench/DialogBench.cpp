// The dialog component against QColorDialog, offscreen: opening a dialog up
// to its first paint and closing it again, and the heap an open dialog
// holds. Both dialogs are watched the same way: an event filter on the
// top-level window counts its paint events, and events are processed until
// it has seen one.
//
// A main of its own: after the usual table it prints the time ratios of the
// VANTIX_PEER pairs, as BenchMain does, and the heap ratios of the
// HEAP_PEER pairs.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BenchMain.h"
#include "BenchPaint.h"
#include "component/Vantix.h"
#include "platform/Application.h"

namespace Bench {

// What BenchMain.cpp defines; this benchmark has its own main.
std::vector<std::pair<std::string, std::string>>& Peers()
{
    static std::vector<std::pair<std::string, std::string>> peers;
    return peers;
}

std::vector<std::pair<std::string, std::string>>& HeapPeers()
{
    static std::vector<std::pair<std::string, std::string>> peers;
    return peers;
}

struct THeapPeerRegistration {
    THeapPeerRegistration(const char* ours, const char* theirs)
    {
        HeapPeers().emplace_back(ours, theirs);
    }
};

}  // namespace Bench

#define HEAP_PEER(ours, theirs) \
    static const Bench::THeapPeerRegistration VANTIX_PEER_CAT(heap_peer_, __LINE__)(#ours, #theirs)

namespace {

using Bench::TPaintCounter;
using Bench::WaitForPaint;
using Dialog::TDialogPage;
using Dialog::TDialogPages;

// The colour both dialogs open with: red 0x30, green 0x80, blue 0xC0.
constexpr Colors::TColor StartColor = 0x00C08030;
const QColor StartQColor(0x30, 0x80, 0xC0);

// Runs what closing queued: the form's release, deferred deletes.
void DrainEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Our dialog, run modeless: Show creates the form, fills it and shows it.
class TOurDialog {
public:
    TOurDialog(TDialogPages pages, TDialogPage active) : FDialog(nullptr)
    {
        FDialog.SetVisiblePages(pages);
        FDialog.SetActivePage(active);
        FDialog.SetColor(StartColor);
        FDialog.Show();
        FWindow = QWidget::find(static_cast<WId>(FDialog.GetHandle()));
    }
    QWidget* Window() const { return FWindow; }
    // As the window manager closes it: the form's OnClose releases it.
    void Close() { FWindow->close(); }

private:
    Vantix::TVantixDialog FDialog;
    QWidget* FWindow = nullptr;
};

// Qt's own widget dialog, not a platform one.
class TQtDialog {
public:
    TQtDialog()
    {
        FDialog.setOption(QColorDialog::DontUseNativeDialog);
        FDialog.setCurrentColor(StartQColor);
        FDialog.show();
    }
    QWidget* Window() { return &FDialog; }
    void Close() { FDialog.close(); }

private:
    QColorDialog FDialog;
};

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

long RssBytes()
{
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// One run: open, wait for the first paint, close, free. The heap in use
// and the resident size while the dialog is open and painted go to
// *openHeap and *openRss.
template <class D, class... Args>
bool Run(size_t* openHeap, long* openRss, Args... args)
{
    auto dialog = std::make_unique<D>(args...);
    if (!dialog->Window())
        return false;
    {
        const TPaintCounter counter(dialog->Window());
        if (!WaitForPaint(counter))
            return false;
    }
    if (openHeap)
        *openHeap = HeapInUse();
    if (openRss)
        *openRss = RssBytes();
    dialog->Close();
    dialog.reset();
    DrainEvents();
    return true;
}

// The runs, each on its own so that callgrind can count them by name; the
// Measured ones are what the timed loops call, the others warm up.
[[gnu::noinline]] bool RunOurs(TDialogPages pages, TDialogPage active, size_t* heap = nullptr,
                               long* rss = nullptr)
{
    return Run<TOurDialog>(heap, rss, pages, active);
}

[[gnu::noinline]] bool RunQt(size_t* heap = nullptr, long* rss = nullptr)
{
    return Run<TQtDialog>(heap, rss);
}

[[gnu::noinline]] bool MeasuredRunOurs(TDialogPages pages, TDialogPage active)
{
    return RunOurs(pages, active);
}

[[gnu::noinline]] bool MeasuredRunQt() { return RunQt(); }

// Closes every top-level window once it has been painted: what ends a
// modal run that the benchmark cannot reach from outside its loop.
class TCloseAfterPaint : public QObject {
public:
    // OnClose runs as each window is closed, with the window still open.
    explicit TCloseAfterPaint(std::function<void()> onClose = nullptr)
        : FOnClose(std::move(onClose))
    {
        qApp->installEventFilter(this);
    }
    ~TCloseAfterPaint() override { qApp->removeEventFilter(this); }
    int Closed() const { return FClosed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow()) {
            ++FClosed;
            QMetaObject::invokeMethod(
                window,
                [this, window] {
                    if (FOnClose)
                        FOnClose();
                    window->close();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> FOnClose;
    int FClosed = 0;
};

// A modal run: Execute, the first paint, closed by the window manager.
template <class Execute>
bool RunModal(Execute execute)
{
    const TCloseAfterPaint closer;
    execute();
    DrainEvents();
    return closer.Closed() > 0;
}

[[gnu::noinline]] bool ExecuteOurs()
{
    return RunModal([] {
        Vantix::TVantixDialog dialog(nullptr);
        dialog.SetColor(StartColor);
        dialog.Execute();
    });
}

[[gnu::noinline]] bool ExecuteQt()
{
    return RunModal([] {
        QColorDialog dialog;
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        dialog.setCurrentColor(StartQColor);
        dialog.exec();
    });
}

[[gnu::noinline]] bool MeasuredExecuteOurs() { return ExecuteOurs(); }

[[gnu::noinline]] bool MeasuredExecuteQt() { return ExecuteQt(); }

// One run of each before anything is measured, so that the one-time work
// (fonts, style, class tables, the palette picture) is charged to neither.
// Ours twice: a form's description is kept parsed from its second reading
// on.
bool WarmUp()
{
    static const bool done = RunOurs(Vantix::DefaultPages, TDialogPage::pageVGA) &&
                             RunOurs(Vantix::DefaultPages, TDialogPage::pageVGA) && RunQt();
    return done;
}

void OursShowPaint(benchmark::State& state)
{
    if (!WarmUp())
        return state.SkipWithError("no window or no paint");
    for (auto _ : state) {
        if (!MeasuredRunOurs(Vantix::DefaultPages, TDialogPage::pageVGA))
            return state.SkipWithError("no window or no paint");
    }
    state.SetItemsProcessed(state.iterations());
}

void QtShowPaint(benchmark::State& state)
{
    if (!WarmUp())
        return state.SkipWithError("no window or no paint");
    for (auto _ : state) {
        if (!MeasuredRunQt())
            return state.SkipWithError("no window or no paint");
    }
    state.SetItemsProcessed(state.iterations());
}

void OursExecute(benchmark::State& state)
{
    if (!WarmUp() || !ExecuteOurs())
        return state.SkipWithError("no window or no paint");
    for (auto _ : state) {
        if (!MeasuredExecuteOurs())
            return state.SkipWithError("no window or no paint");
    }
    state.SetItemsProcessed(state.iterations());
}

void QtExecute(benchmark::State& state)
{
    if (!WarmUp() || !ExecuteQt())
        return state.SkipWithError("no window or no paint");
    for (auto _ : state) {
        if (!MeasuredExecuteQt())
            return state.SkipWithError("no window or no paint");
    }
    state.SetItemsProcessed(state.iterations());
}

// A press and release of the left button on the tab, as the user switches
// pages.
void ClickTab(QTabBar& bar, int index)
{
    const QPointF at = bar.tabRect(index).center();
    const QPointF global = bar.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(&bar, &release);
}

// One page switch with its repaint: the click on the tab, then the paint
// cycle that shows the new page.
void SwitchPage(QTabBar& bar, int index)
{
    ClickTab(bar, index);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

[[gnu::noinline]] void MeasuredPageSwitch(QTabBar& bar, int index) { SwitchPage(bar, index); }

// One switch, its time in microseconds added to times.
void TimedSwitch(QTabBar& bar, int index, std::vector<double>& times)
{
    const auto start = std::chrono::steady_clock::now();
    MeasuredPageSwitch(bar, index);
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
}

// The median, the slowest tenth and the slowest of the switches.
void SwitchCounters(benchmark::State& state, std::vector<double>& times)
{
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p90_us"] = times[times.size() * 9 / 10];
    state.counters["max_us"] = times.back();
}

// The dialog the page switches run in, showing all nine tabs: open from the
// first run of the benchmark to the end of the process, so that each run
// and each repetition goes on round the tabs where the one before stopped.
std::unique_ptr<TOurDialog>& SwitchingDialog()
{
    static std::unique_ptr<TOurDialog> dialog;
    return dialog;
}

// Its tab row, or null without a window or a paint. Opened, it shows every
// page once, so that what a page costs the first time stays out.
QTabBar* SwitchingBar()
{
    std::unique_ptr<TOurDialog>& dialog = SwitchingDialog();
    if (dialog)
        return dialog->Window()->findChild<QTabBar*>();
    dialog = std::make_unique<TOurDialog>(TDialogPages::All(), TDialogPage::pageVGA);
    QTabBar* bar = dialog->Window() ? dialog->Window()->findChild<QTabBar*>() : nullptr;
    if (!bar)
        return nullptr;
    const TPaintCounter counter(dialog->Window());
    if (!WaitForPaint(counter))
        return nullptr;
    for (int n = 1; n <= bar->count(); ++n)
        SwitchPage(*bar, n % bar->count());
    return bar;
}

void CloseSwitchingDialog()
{
    if (std::unique_ptr<TOurDialog>& dialog = SwitchingDialog()) {
        if (dialog->Window())
            dialog->Close();
        dialog.reset();
        DrainEvents();
    }
}

// Round the nine tabs of a dialog that shows them all; each switch is
// timed on its own, for the median and the slowest tenth beside the mean.
void OursPageSwitch(benchmark::State& state)
{
    if (!WarmUp())
        return state.SkipWithError("no window or no paint");
    QTabBar* bar = SwitchingBar();
    if (!bar)
        return state.SkipWithError("no window, no paint or no tab bar");
    std::vector<double> times;
    int index = bar->currentIndex();
    for (auto _ : state) {
        index = (index + 1) % bar->count();
        TimedSwitch(*bar, index, times);
    }
    if (bar->currentIndex() != index)
        return state.SkipWithError("the click did not switch the page");
    SwitchCounters(state, times);
    state.SetItemsProcessed(state.iterations());
}

// The first visit of each page: a dialog of all nine opened on the first
// tab, then round the tabs once, each switch timed on its own; opening and
// closing stay out of the times. A page's controls make their widgets as
// it is first shown.
void OursFirstPageSwitch(benchmark::State& state)
{
    if (!WarmUp())
        return state.SkipWithError("no window or no paint");
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<TOurDialog>(TDialogPages::All(), TDialogPage::pageVGA);
        QTabBar* bar = dialog->Window() ? dialog->Window()->findChild<QTabBar*>() : nullptr;
        if (!bar)
            return state.SkipWithError("no window or no tab bar");
        {
            const TPaintCounter counter(dialog->Window());
            if (!WaitForPaint(counter))
                return state.SkipWithError("no paint");
        }
        state.ResumeTiming();
        for (int index = 1; index < bar->count(); ++index) {
            TimedSwitch(*bar, index, times);
            if (bar->currentIndex() != index)
                return state.SkipWithError("the click did not switch the page");
        }
        state.PauseTiming();
        dialog->Close();
        dialog.reset();
        DrainEvents();
        state.ResumeTiming();
    }
    SwitchCounters(state, times);
    state.SetItemsProcessed(static_cast<int64_t>(times.size()));
}

// Each page on its own, the only one visible and so the one painted.
void OursShowPage(benchmark::State& state, TDialogPage page)
{
    if (!WarmUp() || !RunOurs(TDialogPages{page}, page))
        return state.SkipWithError("no window or no paint");
    for (auto _ : state) {
        if (!MeasuredRunOurs(TDialogPages{page}, page))
            return state.SkipWithError("no window or no paint");
    }
    state.SetItemsProcessed(state.iterations());
}

// Heap in use (and resident size) with the dialog open and painted, less
// before it was opened; what is left once it is closed and freed too. After
// the warm-up the allocator serves a run from memory freed by the one
// before, so the resident size hardly moves: the heap is the figure.
template <class Open>
void Heap(benchmark::State& state, Open open)
{
    if (!WarmUp() || !open(nullptr, nullptr))
        return state.SkipWithError("no window or no paint");
    double heap = 0, left = 0, rss = 0;
    size_t minHeap = SIZE_MAX, maxHeap = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        const long rssBefore = RssBytes();
        size_t openHeap = 0;
        long openRss = 0;
        if (!open(&openHeap, &openRss))
            return state.SkipWithError("no window or no paint");
        const size_t after = HeapInUse();
        const size_t delta = openHeap - before;
        minHeap = std::min(minHeap, delta);
        maxHeap = std::max(maxHeap, delta);
        heap += static_cast<double>(delta);
        left += static_cast<double>(after) - static_cast<double>(before);
        rss += static_cast<double>(openRss - rssBefore);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["heap_bytes"] = heap / n;
    state.counters["heap_min"] = static_cast<double>(minHeap);
    state.counters["heap_max"] = static_cast<double>(maxHeap);
    state.counters["heap_left"] = left / n;
    state.counters["rss_bytes"] = rss / n;
}

void OursHeap(benchmark::State& state)
{
    Heap(state, [](size_t* heap, long* rss) {
        return RunOurs(Vantix::DefaultPages, TDialogPage::pageVGA, heap, rss);
    });
}

void QtHeap(benchmark::State& state)
{
    Heap(state, [](size_t* heap, long* rss) { return RunQt(heap, rss); });
}

// N dialogs open at once: opened one after the other, each up to its first
// paint while the ones before stay open; then all closed and freed.
template <class D, class... Args>
bool RunMany(int count, Args... args)
{
    std::vector<std::unique_ptr<D>> dialogs;
    for (int n = 0; n < count; ++n) {
        dialogs.push_back(std::make_unique<D>(args...));
        if (!dialogs.back()->Window())
            return false;
        const TPaintCounter counter(dialogs.back()->Window());
        if (!WaitForPaint(counter))
            return false;
    }
    for (auto& dialog : dialogs)
        dialog->Close();
    dialogs.clear();
    DrainEvents();
    return true;
}

[[gnu::noinline]] bool MeasuredManyOurs(int count)
{
    return RunMany<TOurDialog>(count, Vantix::DefaultPages, TDialogPage::pageVGA);
}

[[gnu::noinline]] bool MeasuredManyQt(int count) { return RunMany<TQtDialog>(count); }

// Per dialog open.
template <class Many>
void ManyOpen(benchmark::State& state, Many many)
{
    const auto count = static_cast<int>(state.range(0));
    if (!WarmUp())
        return state.SkipWithError("no window or no paint");
    for (auto _ : state) {
        if (!many(count))
            return state.SkipWithError("no window or no paint");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void OursManyOpen(benchmark::State& state) { ManyOpen(state, MeasuredManyOurs); }

void QtManyOpen(benchmark::State& state) { ManyOpen(state, MeasuredManyQt); }

void OursPageHeap(benchmark::State& state, TDialogPage page)
{
    Heap(state,
         [page](size_t* heap, long* rss) { return RunOurs(TDialogPages{page}, page, heap, rss); });
}

}  // namespace

BENCHMARK(OursShowPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(QtShowPaint)->Unit(benchmark::kMillisecond);
VANTIX_PEER(OursShowPaint, QtShowPaint);
BENCHMARK(OursExecute)->Unit(benchmark::kMillisecond);
BENCHMARK(QtExecute)->Unit(benchmark::kMillisecond);
VANTIX_PEER(OursExecute, QtExecute);
BENCHMARK(OursPageSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursFirstPageSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursHeap)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(QtHeap)->Iterations(10)->Unit(benchmark::kMillisecond);
HEAP_PEER(OursHeap, QtHeap);
BENCHMARK(OursManyOpen)->Arg(1)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(QtManyOpen)->Arg(1)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
VANTIX_SIZED_PEERS(OursManyOpen, QtManyOpen, 1, 10, 100, 300);

namespace {

// The page variants, named by page: OursShowPage/pageVGA and so on.
const bool PageBenchmarks = [] {
    const char* names[] = {"pageVGA",  "pageInternet", "pageHSB",     "pageRGB", "pageCMY",
                           "pageCMYK", "pageGray",     "pageWindows", "pageInfo"};
    for (int n = 0; n < Dialog::DialogPageCount; ++n) {
        const auto page = static_cast<TDialogPage>(n);
        benchmark::RegisterBenchmark((std::string("OursShowPage/") + names[n]).c_str(),
                                     OursShowPage, page)
            ->Unit(benchmark::kMillisecond);
    }
    for (int n = 0; n < Dialog::DialogPageCount; ++n) {
        const auto page = static_cast<TDialogPage>(n);
        benchmark::RegisterBenchmark((std::string("OursPageHeap/") + names[n]).c_str(),
                                     OursPageHeap, page)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// The console table, then the time ratios (CPU time per item) and the heap
// ratios of the peers.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, their median stands for the benchmark.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median))
                continue;
            const auto items = run.counters.find("items_per_second");
            if (items != run.counters.end() && items->second.value > 0) {
                const std::string name = Name(run);
                if (median)
                    FMedians.insert(name);
                if (median || !FMedians.count(name))
                    FTimes[name] = 1e9 / items->second.value;
            }
            const auto heap = run.counters.find("heap_bytes");
            if (heap != run.counters.end())
                FHeaps[Name(run)] = {heap->second.value, run.counters.at("rss_bytes").value};
        }
    }

    void PrintRatios() const
    {
        std::printf("\n%-28s %-28s %12s %12s %8s\n", "ours", "Qt", "ours ns", "Qt ns", "ratio");
        for (const auto& [ours, theirs] : Bench::Peers()) {
            const auto a = FTimes.find(ours);
            const auto b = FTimes.find(theirs);
            if (a == FTimes.end() || b == FTimes.end())
                continue;
            std::printf("%-28s %-28s %12.0f %12.0f %8.3f\n", ours.c_str(), theirs.c_str(),
                        a->second, b->second, a->second / b->second);
        }
        std::printf("\n%-28s %-28s %12s %12s %8s %12s %12s\n", "ours", "Qt", "ours heap", "Qt heap",
                    "ratio", "ours rss", "Qt rss");
        for (const auto& [ours, theirs] : Bench::HeapPeers()) {
            const auto a = FHeaps.find(ours);
            const auto b = FHeaps.find(theirs);
            if (a == FHeaps.end() || b == FHeaps.end())
                continue;
            std::printf("%-28s %-28s %12.0f %12.0f %8.3f %12.0f %12.0f\n", ours.c_str(),
                        theirs.c_str(), a->second.first, b->second.first,
                        a->second.first / b->second.first, a->second.second, b->second.second);
        }
    }

private:
    // The name the peers use: without the "/iterations:N" of a fixed count.
    static std::string Name(const Run& run)
    {
        const auto& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    std::map<std::string, double> FTimes;
    std::set<std::string> FMedians;
    std::map<std::string, std::pair<double, double>> FHeaps;
};

}  // namespace

namespace {

QtMessageHandler QtHandler = nullptr;

// The offscreen plugin warns on every QColorDialog shown (its fixed size);
// that line is an artefact of the plugin and would charge a write to
// stderr to every Qt run.
void DropSizeHintWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    QtHandler(type, context, text);
}

// The first dialog of a process, with everything done once in it: the
// time from its construction to its release after the first paint, the
// heap and the resident size it added while open. "show" and "execute" of
// "ours" or "qt"; false for an unknown run or one without a paint.
bool ColdOpen(const std::string& dialog, const std::string& run)
{
    const bool ours = dialog == "ours";
    if ((!ours && dialog != "qt") || (run != "show" && run != "execute"))
        return false;
    const size_t heapBefore = HeapInUse();
    const long rssBefore = RssBytes();
    size_t openHeap = 0;
    long openRss = 0;
    const auto start = std::chrono::steady_clock::now();
    bool painted = false;
    if (run == "execute") {
        // The heap of a modal run is read where it closes the window.
        const TCloseAfterPaint closer([&] {
            openHeap = HeapInUse();
            openRss = RssBytes();
        });
        painted = ours ? ExecuteOurs() : ExecuteQt();
    } else {
        painted = ours ? RunOurs(Vantix::DefaultPages, TDialogPage::pageVGA, &openHeap, &openRss)
                       : RunQt(&openHeap, &openRss);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!painted)
        return false;
    std::printf("%s %s ms %.3f heap %zu rss %ld\n", dialog.c_str(), run.c_str(), ms,
                openHeap - heapBefore, openRss - rssBefore);
    return true;
}

// "--cold=DIALOG,RUN" as the only argument: one cold open, see ColdOpen.
std::optional<std::pair<std::string, std::string>> ColdArgument(int argc, char** argv)
{
    constexpr const char* prefix = "--cold=";
    if (argc != 2 || std::strncmp(argv[1], prefix, std::strlen(prefix)) != 0)
        return std::nullopt;
    const std::string value = argv[1] + std::strlen(prefix);
    const size_t comma = value.find(',');
    if (comma == std::string::npos)
        return std::make_pair(value, std::string());
    return std::make_pair(value.substr(0, comma), value.substr(comma + 1));
}

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen, so that the figures do not depend on a display server.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QtHandler = qInstallMessageHandler(DropSizeHintWarning);
    Platform::Application();
    if (const auto cold = ColdArgument(argc, argv)) {
        if (ColdOpen(cold->first, cold->second))
            return 0;
        std::fprintf(stderr, "usage: %s --cold=ours|qt,show|execute\n", argv[0]);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    CloseSwitchingDialog();
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
