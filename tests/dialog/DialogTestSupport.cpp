#include "DialogTestSupport.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <stdexcept>

#include "TestSupport.h"
#include "platform/PageControl.h"

namespace DialogTest {

using Dialog::TDialogPage;
using Platform::TPageControl;
using Platform::TTabSheet;

DialogFixture::DialogFixture() : form(std::make_unique<Dialog::TfrmVantixDialog>(&dialog)) {}

DialogFixture::~DialogFixture()
{
    form.reset();
    QApplication::processEvents();
}

void DialogFixture::ActivatePage(TDialogPage page)
{
    TPageControl& pages = *form->pgcSystems;
    pages.SetActivePage(pages.Pages(static_cast<int>(page)));
}

void DialogFixture::ClickTab(TDialogPage page)
{
    ShowForm();
    auto* tabs = dynamic_cast<QTabWidget*>(PlatformTest::WidgetOf(*form->pgcSystems));
    if (!tabs)
        throw std::runtime_error("the page control is no tab widget");
    QTabBar* bar = tabs->tabBar();
    const TTabSheet* sheet = form->pgcSystems->Pages(static_cast<int>(page));
    const int index = tabs->indexOf(PlatformTest::WidgetOf(*sheet));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void DialogFixture::ShowForm()
{
    if (form->Showing())
        return;
    form->Show();
    QApplication::processEvents();
}

}  // namespace DialogTest
