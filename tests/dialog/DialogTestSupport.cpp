/*
 * Builds the form on a fake component and frees it again around each test, with helpers to drive
 * and read it in between. Pages are switched quietly from code or by a real click on the tab,
 * which needs the form on screen first. The readers look controls up by name, and a name the form
 * lacks throws.
 */
#include "DialogTestSupport.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <stdexcept>

#include "TestSupport.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "platform/TrackBar.h"

namespace DialogTest {

using Dialog::TDialogPage;
using Platform::TPageControl;
using Platform::TTabSheet;

DialogFixture::DialogFixture() : form(std::make_unique<Dialog::TfrmVantixDialog>(&dialog)) {}

DialogFixture::~DialogFixture()
{
    // Freed here and not left to the member's destructor, so that events still pending are handled
    // before the test ends.
    form.reset();
    QApplication::processEvents();
}

void DialogFixture::ActivatePage(TDialogPage page)
{
    auto& pages = Find<TPageControl>("pgcSystems");
    pages.SetActivePage(pages.Pages(static_cast<int>(page)));
}

void DialogFixture::ClickTab(TDialogPage page)
{
    ShowForm();
    const auto& pages = Find<TPageControl>("pgcSystems");
    QTabBar& bar = PlatformTest::TabBarOf(pages);
    const TTabSheet* sheet = pages.Pages(static_cast<int>(page));
    // The stack gives the tab's index; the page ordinal counts hidden sheets as well.
    const int index = PlatformTest::StackOf(pages).indexOf(PlatformTest::WidgetOf(*sheet));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
}

void DialogFixture::ShowForm()
{
    if (form->Showing())
        return;
    form->Show();
    QApplication::processEvents();
}

std::vector<int> DialogFixture::Positions(const std::vector<std::string>& bars) const
{
    std::vector<int> positions;
    for (const std::string& bar : bars)
        positions.push_back(Find<Platform::TTrackBar>(bar).Position());
    return positions;
}

std::string DialogFixture::MarkedVGAPanels() const
{
    std::string marked;
    for (const char* name : {"pnlVGADark", "pnlVGALight"}) {
        const auto& row = Find<Platform::TPanel>(name);
        for (int i = 0; i < row.ControlCount(); ++i) {
            if (!row.Controls(i)->Caption().empty())
                marked += row.Controls(i)->Name();
        }
    }
    return marked;
}

Colors::TRGB DialogFixture::StoredRGB()
{
    auto& pages = Find<TPageControl>("pgcSystems");
    TTabSheet* shown = pages.ActivePage();
    ActivatePage(TDialogPage::pageInfo);
    // On another page GetRGB would read that page's fields and not the stored colour.
    if (pages.ActivePage() != pages.Pages(static_cast<int>(TDialogPage::pageInfo)))
        throw std::runtime_error("the Info tab is hidden");
    const Colors::TRGB stored = form->GetRGB();
    pages.SetActivePage(shown);
    return stored;
}

}  // namespace DialogTest
