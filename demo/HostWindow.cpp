/*
 * Builds a small design host window around an invisible form component that owns whatever is
 * dropped from the palette. A component's list row is its index in the form, so the selected row
 * decides what the inspector, the description and the buttons act on. Refresh brings every view in
 * line with the component; it runs after each action and from a timer, and its helpers block
 * widget signals so that their own updates are not taken for user input. Edits travel the other
 * way, as description text that the reader applies to the existing component. Dialog events, help
 * requests and errors end up in the log.
 */
#include "HostWindow.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>

#include "colors/Colors.h"
#include "platform/Application.h"
#include "platform/Description.h"
#include "platform/Properties.h"
#include "platform/Reader.h"
#include "platform/Writer.h"
#include "rtl/Exception.h"

namespace {

using Platform::TComponent;
using Platform::TProperty;
using Platform::TValue;
using Platform::TValueKind;
using Vantix::TVantixDialog;

QString Q(const std::string& text) { return QString::fromStdString(text); }

const char* const EditHint =
    "Edit in description syntax: True, 12, $FF8000, clTeal, 'text', "
    "[pageVGA, pageHSB]; Platform::TReader reads it into the component.";

// The picture of a palette entry, its bottom-left pixel's colour transparent.
QPixmap PalettePixmap(const Platform::TClassInfo& info)
{
    // Whatever goes wrong with the picture, the result is a null pixmap, which BuildPalette
    // answers with a default icon size; a missing picture never stops the palette from being
    // built.
    QPixmap pixmap;
    try {
        const std::string_view bytes = Platform::PalettePicture(info);
        pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<uint>(bytes.size()), "BMP");
    } catch (const Rtl::Exception&) {
        return {};
    }
    // A null pixmap gives an image without pixels, so the key pixel below may only be read after
    // this test.
    if (pixmap.isNull())
        return pixmap;
    const QImage image = pixmap.toImage();
    const QRgb key = image.pixel(0, image.height() - 1);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
    return pixmap;
}

// Events are written only when a description bound them; the host's own
// handlers are not stored, so the inspector shows these rows read-only.
bool IsEvent(const TProperty& property)
{
    // The capital after "On" keeps ordinary words out: "OnShow" is an event, "Only" is not. The
    // size test comes first because name[2] is read last.
    const std::string& name = property.Name;
    return name.size() > 2 && name.compare(0, 2, "On") == 0 && name[2] >= 'A' && name[2] <= 'Z';
}

// Goes by the name's ending, so both "Color" and "ReferenceColor" match. RefreshInspector uses
// this to choose hexadecimal text and to draw a swatch.
bool IsColor(const TProperty& property)
{
    const std::string& name = property.Name;
    return name.size() >= 5 && name.compare(name.size() - 5, 5, "Color") == 0;
}

// A value in description syntax, on one line. Integers and identifiers
// through Detail::ValueText; strings, sets, lists and binary data through
// the description printer, which quotes and brackets them as the reader
// expects.
std::string ValueDescription(const TValue& value)
{
    if (value.Kind == TValueKind::vkInteger || value.Kind == TValueKind::vkIdentifier)
        return Platform::Detail::ValueText(value);
    // The printer works on whole objects, so the value is wrapped in a throwaway node with a
    // single property. Its text is then cut out between the first " = " and the closing "end"
    // line; the node's names only have to be free of " = ".
    Platform::TObjectNode node;
    node.Name = "Value";
    node.ClassName = "TValue";
    node.Properties.push_back({"Value", value, 0});
    const std::string text = Platform::PrintDescription(node);
    const size_t start = text.find(" = ") + 3;
    const size_t end = text.rfind("\nend\n");
    std::string line;
    bool newline = false;
    // Folds a value printed over several lines into one: a line break and the indentation after it
    // become a single space, while spaces within a line stay. "(", newline, four spaces, "1)"
    // becomes "( 1)". The space is written only when another character follows, so a trailing
    // break leaves nothing behind.
    for (const char c : text.substr(start, end - start)) {
        if (c == '\n') {
            newline = true;
        } else if (!(newline && c == ' ')) {
            if (newline)
                line += ' ';
            newline = false;
            line += c;
        }
    }
    return line;
}

std::string Hex32(uint32_t value)
{
    // Eight digits and the terminating null; a 32-bit value never needs more.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

QColor SwatchColor(Colors::TColor color)
{
    // Red is in the lowest byte and blue in the third: 0x808000 gives red 0, green 128, blue 128,
    // which is teal. The top byte is ignored, so a system colour has to be resolved before it
    // comes here.
    const auto c = static_cast<uint32_t>(color);
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

QIcon SwatchIcon(Colors::TColor color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(96, 96, 96));
    painter.setBrush(SwatchColor(color));
    // The outline pen adds one pixel to the right and bottom, so a size of 13 fills the 14-pixel
    // pixmap exactly.
    painter.drawRect(0, 0, 13, 13);
    return pixmap;
}

// The layout makes the box the parent of both widgets, so they are deleted with it. The content
// takes all spare height; the widget below keeps its natural one.
QGroupBox* Group(const QString& title, QWidget* content, QWidget* below = nullptr)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(content, 1);
    if (below)
        layout->addWidget(below);
    return box;
}

}  // namespace

// The order of construction matters: Log needs FLog, and Refresh needs every widget, so the log
// lines come after the panels and Refresh comes last. The form panel connects to slots that use
// the inspector before the inspector exists, which works because its list is still empty and no
// row can change yet.
THostWindow::THostWindow() : FForm(std::make_unique<TComponent>(nullptr))
{
    FForm->SetName("Form1");
    setWindowTitle("VantixDlg demo host");

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(8);
    layout->addWidget(BuildPalette());

    FDescription = new QPlainTextEdit;
    FDescription->setReadOnly(true);
    FDescription->setLineWrapMode(QPlainTextEdit::NoWrap);
    FDescription->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FDescription->setToolTip(
        "What a host's form description stores for the component "
        "(Platform::TWriter::WriteComponent)");

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(BuildFormPanel());
    splitter->addWidget(Group("Object inspector", BuildInspector()));
    splitter->addWidget(Group("Description", FDescription));
    splitter->setSizes({250, 400, 330});
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 1);

    FLog = new QPlainTextEdit;
    FLog->setReadOnly(true);
    FLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Once 2000 lines are reached the oldest are dropped from the top, so a long session does not
    // grow the log without end. Standard output still receives every line.
    FLog->setMaximumBlockCount(2000);
    FLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* vertical = new QSplitter(Qt::Vertical);
    vertical->setChildrenCollapsible(false);
    vertical->addWidget(splitter);
    vertical->addWidget(Group("Log", FLog));
    vertical->setSizes({400, 190});
    vertical->setStretchFactor(0, 3);
    vertical->setStretchFactor(1, 2);
    layout->addWidget(vertical, 1);
    setCentralWidget(central);

    // Collects each package name once, in the order of first appearance; a set would sort them.
    std::vector<std::string> packages;
    for (const Platform::TPaletteEntry& entry : Platform::PaletteEntries()) {
        if (std::find(packages.begin(), packages.end(), entry.Package) == packages.end())
            packages.push_back(entry.Package);
    }
    QStringList names;
    for (const std::string& package : packages)
        names << Q(package.empty() ? std::string("(no package)") : package);
    statusBar()->addWidget(new QLabel("Installed: " + names.join(", ")));
    for (const Platform::TPaletteEntry& entry : Platform::PaletteEntries())
        Log("Installed " + entry.Class->Name + " on palette page " + entry.Page + " (" +
            entry.Package + ")");

    // The application object outlives this window, and the handler captures this, so the
    // destructor has to clear it again.
    Platform::Application().OnHelp = [this](int32_t topic) {
        Log("Help topic " + std::to_string(topic));
    };

    // The dialog changes Color while it is open: keep the shown values
    // current.
    auto* timer = new QTimer(this);
    timer->setInterval(200);
    // Five refreshes a second are bearable only because the refresh methods compare before they
    // write text; unconditional writes would disturb the user's selection and scrolling.
    connect(timer, &QTimer::timeout, this, [this] { Refresh(); });
    timer->start();

    resize(1100, 720);
    Refresh();
}

// The components go first, while the widgets still exist: the dialogs' handlers capture this and
// write to FLog. The child widgets are deleted only afterwards, by the base class destructor.
THostWindow::~THostWindow()
{
    // An open dialog is closed with its component; no event fires any more.
    FForm.reset();
    Platform::Application().OnHelp = nullptr;
}

QWidget* THostWindow::BuildPalette()
{
    auto* tabs = new QTabWidget;
    std::map<std::string, QHBoxLayout*> pages;
    for (const Platform::TPaletteEntry& entry : Platform::PaletteEntries()) {
        // A reference into the map: it is null the first time a page name turns up, and assigning
        // it below stores the new row for the page's later entries.
        QHBoxLayout*& row = pages[entry.Page];
        if (!row) {
            auto* page = new QWidget;
            row = new QHBoxLayout(page);
            row->setContentsMargins(6, 4, 6, 4);
            row->setSpacing(4);
            row->addStretch(1);
            auto* hint = new QLabel("Click a component to drop it on Form1");
            hint->setEnabled(false);
            row->addWidget(hint);
            tabs->addTab(page, Q(entry.Page));
        }
        auto* button = new QToolButton;
        const QPixmap picture = PalettePixmap(*entry.Class);
        button->setIcon(picture);
        // A null picture has an empty size, which would leave no room for an icon, hence the fixed
        // fallback.
        button->setIconSize(picture.isNull() ? QSize(24, 24) : picture.size());
        button->setText(Q(entry.Class->Name));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setToolTip(
            Q(entry.Class->Name + " from " + entry.Package + "\nClick to drop one on Form1"));
        // The click handler runs long after this loop, so it keeps its own copy of the entry
        // instead of a reference to the loop variable.
        const Platform::TPaletteEntry copy = entry;
        connect(button, &QToolButton::clicked, this, [this, copy] { Drop(copy); });
        // The stretch and the hint stay the last two items of the row. With only those present the
        // count is 2 and the button goes to index 0, the next one to index 1, so buttons line up
        // from the left in palette order.
        row->insertWidget(row->count() - 2, button);
    }
    // With a vertical policy of Maximum the palette never grows beyond its size hint, and the
    // splitters get the remaining height.
    tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return tabs;
}

QWidget* THostWindow::BuildFormPanel()
{
    FComponents = new QListWidget;
    FComponents->setSpacing(1);
    FComponents->setToolTip(
        "The components dropped on Form1; the inspector shows the selected one");
    // Reacts to a change of row by the user or by Drop and DeleteSelected. RefreshList blocks this
    // signal, since Refresh calls it and would otherwise be entered again from within itself.
    connect(FComponents, &QListWidget::currentRowChanged, this, [this] {
        FillInspector();
        Refresh();
    });

    FExecute = new QPushButton("Execute");
    FExecute->setToolTip("Runs the dialog modally: TVantixDialog::Execute()");
    connect(FExecute, &QPushButton::clicked, this, [this] { ExecuteSelected(); });
    FShow = new QPushButton("Show");
    FShow->setToolTip("Shows the dialog beside the host: TVantixDialog::Show()");
    connect(FShow, &QPushButton::clicked, this, [this] { ShowSelected(); });
    FDelete = new QPushButton("Delete");
    FDelete->setToolTip("Frees the component (and closes its dialog)");
    connect(FDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });

    FSwatch = new QLabel;
    FSwatch->setFixedSize(40, 22);
    FState = new QLabel;
    FState->setWordWrap(true);

    auto* below = new QWidget;
    auto* grid = new QVBoxLayout(below);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(FExecute);
    buttons->addWidget(FShow);
    buttons->addWidget(FDelete);
    grid->addLayout(buttons);
    auto* state = new QHBoxLayout;
    state->setSpacing(8);
    state->addWidget(FSwatch, 0, Qt::AlignTop);
    state->addWidget(FState, 1);
    grid->addLayout(state);
    return Group("Form1", FComponents, below);
}

QWidget* THostWindow::BuildInspector()
{
    FInspector = new QTableWidget(0, 2);
    FInspector->setHorizontalHeaderLabels({"Property", "Value"});
    FInspector->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    FInspector->horizontalHeader()->setStretchLastSection(true);
    FInspector->verticalHeader()->setVisible(false);
    FInspector->verticalHeader()->setDefaultSectionSize(FInspector->fontMetrics().height() + 8);
    FInspector->setSelectionMode(QAbstractItemView::SingleSelection);
    FInspector->setAlternatingRowColors(true);
    FInspector->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    // This signal also fires when the program changes an item, so FillInspector and
    // RefreshInspector block it; without that, each refreshed value would be read back into the
    // component as an edit.
    connect(FInspector, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { ApplyEdit(item); });
    return FInspector;
}

// Creates a component owned by FForm, gives it a free name, selects it and returns it. The result
// is null when the entry has no class or create function, or when creating or naming raises an
// exception; callers must not delete it as if it were theirs.
TComponent* THostWindow::Drop(const Platform::TPaletteEntry& entry)
{
    if (!entry.Class || !entry.Class->Create)
        return nullptr;
    // The class name without its T, numbered: VantixDialog1, VantixDialog2, ...
    std::string base = entry.Class->Name;
    if (base.size() > 1 && base[0] == 'T')
        base.erase(0, 1);
    std::string name;
    // The empty name forces a first pass; after that the loop runs until the form does not know
    // the name. With VantixDialog1 and VantixDialog3 present the result is VantixDialog2, so the
    // numbers of deleted components are used again.
    for (int n = 1; name.empty() || FForm->FindComponent(name); ++n)
        name = base + std::to_string(n);
    TComponent* component = nullptr;
    try {
        component = entry.Class->Create(FForm.get());
        component->SetName(name);
    } catch (const Rtl::Exception& e) {
        // If Create raised, the pointer is still null and delete does nothing; if SetName raised,
        // this removes the unnamed component from the form.
        delete component;
        Log("Cannot drop " + entry.Class->Name + ": " + e.Message());
        return nullptr;
    }
    if (auto* dialog = dynamic_cast<TVantixDialog*>(component)) {
        // Builds one handler per event. The inner lambda keeps only the event's name pointer,
        // which must therefore point to a string that lives as long as the component, as the
        // literals below do.
        auto handler = [this](const char* event) {
            return [this, event](Platform::TObject* sender) {
                if (const auto* d = dynamic_cast<const TVantixDialog*>(sender))
                    LogColor(event, *d);
            };
        };
        dialog->OnShow = handler("OnShow");
        dialog->OnClose = handler("OnClose");
        dialog->OnApply = handler("OnApply");
    }
    Log("Dropped " + name + ": " + entry.Class->Name + " on " + FForm->Name());
    RefreshList();
    // The new component is taken to be the form's last. If the list was empty, RefreshList has
    // already selected this row with signals blocked, so no signal comes from here; the Refresh
    // that follows notices the new selection through FInspected.
    FComponents->setCurrentRow(FForm->ComponentCount() - 1);
    Refresh();
    return component;
}

// Row and component index are the same number as long as RefreshList has run since the last change
// to the form. The range test covers an empty selection, where the row is -1, and a list that is
// still longer than the form.
TComponent* THostWindow::Selected() const
{
    const int row = FComponents->currentRow();
    if (row < 0 || row >= FForm->ComponentCount())
        return nullptr;
    return FForm->Components(row);
}

void THostWindow::Log(const std::string& line)
{
    // Flushes with every line, so output sent to a pipe or file is complete up to the latest
    // event.
    std::cout << line << std::endl;
    FLog->appendPlainText(Q(line));
    FLog->verticalScrollBar()->setValue(FLog->verticalScrollBar()->maximum());
}

void THostWindow::LogColor(const char* event, const TVantixDialog& dialog)
{
    const Colors::TRGBColor rgb = dialog.GetRGBColor();
    const Colors::THSBColor hsb = dialog.GetHSBColor();
    const Colors::TCMYColor cmy = dialog.GetCMYColor();
    const Colors::TCMYKColor cmyk = dialog.GetCMYKColor();
    // Each arg() call fills the lowest-numbered markers still left, so the calls must follow the
    // numbering: the first takes %1 to %3, the thirteen single values %4 to %16, and the last call
    // %17 and %18. The event name is padded to seven characters, which makes "OnShow" as wide as
    // "OnClose" and "OnApply".
    const QString line =
        QString(
            "%1 %2: TColor 0x%3  RGB %4, %5, %6  HSB %7, %8, %9  CMY %10, %11, %12  "
            "CMYK %13, %14, %15, %16  RGBHex %17  HTML %18")
            .arg(QString(event).leftJustified(7), Q(dialog.Name()),
                 Q(Hex32(static_cast<uint32_t>(dialog.Color()))))
            .arg(rgb.Red)
            .arg(rgb.Green)
            .arg(rgb.Blue)
            .arg(hsb.Hue)
            .arg(hsb.Saturation)
            .arg(hsb.Brightness)
            .arg(cmy.Cyan)
            .arg(cmy.Magenta)
            .arg(cmy.Yellow)
            .arg(cmyk.Cyan)
            .arg(cmyk.Magenta)
            .arg(cmyk.Yellow)
            .arg(cmyk.Black)
            .arg(Q(dialog.GetRGBHex()), Q(dialog.GetHTMLColor()));
    Log(line.toStdString());
}

void THostWindow::Refresh()
{
    RefreshList();
    // Catches selection changes that sent no signal, such as a different component moving into the
    // same row. FInspected is only compared here, never dereferenced, because its component may
    // already be deleted.
    if (Selected() != FInspected)
        FillInspector();
    RefreshInspector();

    TComponent* component = Selected();
    auto* dialog = dynamic_cast<TVantixDialog*>(component);
    FExecute->setEnabled(dialog != nullptr);
    FShow->setEnabled(dialog != nullptr);
    FDelete->setEnabled(component != nullptr);
    const QString description =
        component ? Q(Platform::TWriter::WriteComponent(*component)) : QString();
    // Setting the text resets the cursor and scroll position, so an unchanged description is left
    // alone.
    if (FDescription->toPlainText() != description)
        FDescription->setPlainText(description);
    if (!dialog) {
        FSwatch->setStyleSheet({});
        FSwatch->setVisible(false);
        FState->setText(component ? QString() : "Click TVantixDialog on the palette to drop one.");
        return;
    }
    FSwatch->setVisible(true);
    FSwatch->setStyleSheet(QString("background: %1; border: 1px solid #606060;")
                               .arg(SwatchColor(dialog->Color()).name()));
    QString run = "no dialog open";
    // GetDialog returns null while no form exists; otherwise Modal tells an Execute from a Show.
    if (const Dialog::TfrmVantixDialog* form = dialog->GetDialog())
        run = form->Modal() ? "modal dialog open (Execute)" : "modeless dialog open (Show)";
    FState->setText(QString("Color %1\n%2").arg(Q(dialog->GetHTMLColor()), run));
}

void THostWindow::RefreshList()
{
    // Selecting or removing rows below would otherwise emit currentRowChanged, whose handler calls
    // Refresh and so comes back here.
    const QSignalBlocker blocker(FComponents);
    const int count = FForm->ComponentCount();
    // takeItem hands the item over to the caller, so it has to be deleted here. It does not matter
    // that the last row goes even if another component was deleted, since the loop below rewrites
    // the texts by index.
    while (FComponents->count() > count)
        delete FComponents->takeItem(FComponents->count() - 1);
    while (FComponents->count() < count)
        FComponents->addItem(QString());
    for (int i = 0; i < count; ++i) {
        const TComponent* c = FForm->Components(i);
        QString text = Q(c->Name() + ": " + c->ClassName());
        if (const auto* d = dynamic_cast<const TVantixDialog*>(c); d && d->GetDialog())
            text += "  (open)";
        if (FComponents->item(i)->text() != text)
            FComponents->item(i)->setText(text);
    }
    // A form with components always ends up with one selected; the most recent is chosen when
    // nothing was.
    if (FComponents->currentRow() < 0 && count > 0)
        FComponents->setCurrentRow(count - 1);
}

void THostWindow::FillInspector()
{
    const TComponent* component = Selected();
    // FInspected and FRows are set together: RefreshInspector and ApplyEdit trust FRows only while
    // the selected component is still FInspected.
    FInspected = component;
    FRows.clear();
    const QSignalBlocker blocker(FInspector);
    FInspector->setRowCount(0);
    if (!component)
        return;
    // The class tables from TComponent down, in the order the writer uses.
    std::vector<const Platform::TClassInfo*> chain;
    for (const Platform::TClassInfo* info = &component->ClassType(); info; info = info->Parent)
        chain.push_back(info);
    // Row 0 stands for the component's name, which belongs to no property table; the null pointer
    // marks it in every loop over FRows. The other entries point into the class tables, at the
    // same index as their table row.
    FRows.push_back(nullptr);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const TProperty& property : (*it)->Properties)
            FRows.push_back(&property);
    }
    FInspector->setRowCount(static_cast<int>(FRows.size()));
    for (int row = 0; row < static_cast<int>(FRows.size()); ++row) {
        const TProperty* property = FRows[static_cast<size_t>(row)];
        auto* name = new QTableWidgetItem(Q(property ? property->Name : "Name"));
        name->setFlags(Qt::ItemIsEnabled);
        auto* value = new QTableWidgetItem;
        if (property && IsEvent(*property)) {
            value->setFlags(Qt::ItemIsEnabled);
            value->setForeground(QColor(110, 110, 110));
            QFont font = value->font();
            font.setItalic(true);
            value->setFont(font);
            value->setToolTip("The host's handler: it writes the event to the log");
        } else {
            // The value cells are created empty; RefreshInspector fills in the text, so
            // FillInspector needs a refresh after it.
            value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            value->setToolTip(EditHint);
        }
        FInspector->setItem(row, 0, name);
        FInspector->setItem(row, 1, value);
    }
}

void THostWindow::RefreshInspector()
{
    TComponent* component = Selected();
    if (!component || component != FInspected)
        return;
    const QSignalBlocker blocker(FInspector);
    // A cell being edited keeps the user's text; its editor has the focus.
    const QWidget* focus = QApplication::focusWidget();
    // The cell editor is a child of the table's viewport, not of the table item, so the focus
    // widget's ancestry shows whether an edit is in progress.
    const bool editing = focus && FInspector->viewport()->isAncestorOf(focus);
    for (int row = 0; row < static_cast<int>(FRows.size()); ++row) {
        QTableWidgetItem* item = FInspector->item(row, 1);
        if (editing && FInspector->currentItem() == item)
            continue;
        const TProperty* property = FRows[static_cast<size_t>(row)];
        QString text;
        if (!property) {
            text = Q(component->Name());
        } else if (IsEvent(*property)) {
            // An event has a value to write only when a description bound it; otherwise a dialog's
            // row tells that the host handles the event itself.
            const std::optional<TValue> value = property->Write(*component);
            text = value ? Q(ValueDescription(*value))
                         : (dynamic_cast<TVantixDialog*>(component) ? "(host: log)" : "");
        } else if (const std::optional<TValue> value = property->Write(*component)) {
            // Numeric colours are shown as eight hexadecimal digits, teal as $00808000, a form the
            // reader accepts when the cell is edited. Colours stored as identifiers keep their
            // names.
            if (IsColor(*property) && value->Kind == TValueKind::vkInteger)
                text = Q("$" + Hex32(static_cast<uint32_t>(value->Integer)));
            else
                text = Q(ValueDescription(*value));
        }
        if (item->text() != text) {
            item->setText(text);
            if (item->flags() & Qt::ItemIsEditable)
                item->setToolTip(text + "\n\n" + EditHint);
        }
        if (property && IsColor(*property)) {
            auto* dialog = dynamic_cast<TVantixDialog*>(component);
            // The swatch comes from the dialog and not from the cell's text, so it is there even
            // when the property has no value to write. Any colour property not named exactly
            // "Color" shows the reference colour.
            if (dialog)
                item->setIcon(SwatchIcon(property->Name == "Color" ? dialog->Color()
                                                                   : dialog->ReferenceColor()));
        }
    }
}

// The same path as a host reading its form: a description of the component
// with the one edited property, read into the existing component. The
// reader checks the value and reports errors with their line.
void THostWindow::ApplyEdit(QTableWidgetItem* item)
{
    // Names sit in column 0; only a value can be an edit.
    if (!item || item->column() != 1)
        return;
    TComponent* component = Selected();
    const size_t row = static_cast<size_t>(item->row());
    if (!component || component != FInspected || row >= FRows.size())
        return;
    const TProperty* property = FRows[row];
    const std::string text = item->text().trimmed().toStdString();
    // An edit of the name row puts the typed text into the object header and adds no property
    // line, so reading the description renames the component. For a property the header repeats
    // the present name, as in "object VantixDialog1: TVantixDialog" followed by "  Color =
    // $00808000" and "end".
    const std::string name = property ? component->Name() : text;
    std::string description = "object " + name + ": " + component->ClassName() + "\n";
    if (property)
        description += "  " + property->Name + " = " + text + "\n";
    description += "end\n";
    // Reading may rename the component, so the old name is kept for the log.
    const std::string before = component->Name();
    try {
        Platform::TReader::ReadComponent(*component, description);
        if (property)
            Log(before + "." + property->Name + " = " + text);
        else
            Log(before + " renamed to " + component->Name());
    } catch (const Rtl::Exception& e) {
        Log("Error: " + e.Message());
    }
    // Shows what the component holds now: the new value, or the old one
    // after an error. Later, since the table is inside its signal.
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

void THostWindow::ExecuteSelected()
{
    auto* dialog = dynamic_cast<TVantixDialog*>(Selected());
    if (!dialog)
        return;
    Log(dialog->Name() + ".Execute()");
    try {
        // Does not return until the dialog closes. The modal loop keeps delivering timer events,
        // so the inspector and description follow the colour in the meantime.
        const bool accepted = dialog->Execute();
        Log(std::string("Execute returned ") + (accepted ? "true" : "false"));
    } catch (const Vantix::EVantixDialogException& e) {
        Log("EVantixDialogException: " + e.Message());
    } catch (const Rtl::Exception& e) {
        Log("Exception: " + e.Message());
    }
    Refresh();
}

void THostWindow::ShowSelected()
{
    auto* dialog = dynamic_cast<TVantixDialog*>(Selected());
    if (!dialog)
        return;
    Log(dialog->Name() + ".Show()");
    try {
        // Returns with the dialog still open; its later closing is reported by the OnClose handler
        // and picked up by the next timed Refresh.
        dialog->Show();
    } catch (const Vantix::EVantixDialogException& e) {
        Log("EVantixDialogException: " + e.Message());
    } catch (const Rtl::Exception& e) {
        Log("Exception: " + e.Message());
    }
    Refresh();
}

void THostWindow::DeleteSelected()
{
    TComponent* component = Selected();
    if (!component)
        return;
    // The name and the row are read first, as the component is gone after the delete and
    // RefreshList may move the selection.
    const std::string name = component->Name();
    const int row = FComponents->currentRow();
    delete component;
    Log("Deleted " + name);
    RefreshList();
    // Selects the component that moved up into the deleted one's place, or the new last one:
    // deleting row 2 of three gives min(2, 1), row 1. With none left this is -1, which clears the
    // selection.
    FComponents->setCurrentRow(std::min(row, FComponents->count() - 1));
    Refresh();
}

// Quitting ends the event loop in main, after which the window's destructor frees the components
// and with them any open dialog.
void THostWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // A modeless dialog is a window of its own: the host's closing ends
    // the program all the same.
    QCoreApplication::quit();
}
