#pragma once

// A tiny design host for the package: the component palette, a form of
// dropped components, a property inspector that edits through the
// description reader, the stored description, run buttons and an event log.
// It uses only the public headers of libVantixDlg.

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "component/Vantix.h"
#include "platform/Component.h"
#include "platform/Palette.h"

class QCloseEvent;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class THostWindow : public QMainWindow {
public:
    THostWindow();
    ~THostWindow() override;
    THostWindow(const THostWindow&) = delete;
    THostWindow& operator=(const THostWindow&) = delete;

    // Creates a component of the entry's class on the host's form, named
    // after its class (VantixDialog1, VantixDialog2, ...), with the host's
    // event handlers, and selects it. Null when the class cannot be created.
    Platform::TComponent* Drop(const Platform::TPaletteEntry& entry);
    // The selected component, or null.
    Platform::TComponent* Selected() const;
    // Appends a line to the log (and to standard output).
    void Log(const std::string& line);
    // Rereads every shown value from the components.
    void Refresh();
    // The run buttons: Execute() and Show() of the selected component,
    // logging the result or the exception.
    void ExecuteSelected();
    void ShowSelected();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildPalette();
    QWidget* BuildFormPanel();
    QWidget* BuildInspector();
    void RefreshList();
    void FillInspector();
    void RefreshInspector();
    void ApplyEdit(QTableWidgetItem* item);
    void LogColor(const char* event, const Vantix::TVantixDialog& dialog);
    void DeleteSelected();

    // Form1: owns the dropped components, as a host's form would.
    std::unique_ptr<Platform::TComponent> FForm;
    // The inspector's rows: null for Name, else the property.
    std::vector<const Platform::TProperty*> FRows;
    // The component the inspector's rows were built for.
    const Platform::TComponent* FInspected = nullptr;
    bool FFilling = false;

    QListWidget* FComponents = nullptr;
    QTableWidget* FInspector = nullptr;
    QPlainTextEdit* FDescription = nullptr;
    QPlainTextEdit* FLog = nullptr;
    QLabel* FSwatch = nullptr;
    QLabel* FState = nullptr;
    QPushButton* FExecute = nullptr;
    QPushButton* FShow = nullptr;
    QPushButton* FDelete = nullptr;
};
