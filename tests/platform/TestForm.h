/*
 * Lets a test build a form from text, set off events and compare Log with the calls it expects, in
 * their order. The names in the text are matched with handlers through Methods. The public
 * settings are the answers that handlers hand back through their reference parameters, so a test
 * sets them before it sets off the event.
 */
#pragma once

// A form class for the tests: reads the description it is given and binds
// handlers that log each call as "Handler(Sender)".

#include <string>
#include <string_view>
#include <vector>

#include "FormClass.h"
#include "platform/Application.h"
#include "platform/UpDown.h"

namespace PlatformTest {

class TTestForm : public TFormClass<TTestForm, "TTestForm"> {
public:
    explicit TTestForm(std::string_view description) : TFormClass(&Platform::Application())
    {
        // The members have their initial values by now, so a handler called during reading can
        // already log.
        ReadDescription(description);
    }
    static Platform::TMethodTable Methods();

    std::vector<std::string> Log;
    bool AllowChange = true;
    bool AcceptDrop = true;
    Platform::TCloseAction CloseAction = Platform::TCloseAction::caHide;

    void FormCreate(TObject* Sender) { Add("FormCreate", Sender); }
    void Clicked(TObject* Sender) { Add("Clicked", Sender); }
    void Changed(TObject* Sender) { Add("Changed", Sender); }
    void Exited(TObject* Sender) { Add("Exited", Sender); }
    void Painted(TObject* Sender) { Add("Painted", Sender); }
    void KeyPressed(TObject* Sender, char& Key)
    {
        // Logs the key as it arrived; the changes below show a test that a handler can swallow a
        // key, 'x' becoming 0, or replace it, 'u' becoming 'U'.
        Add(std::string("KeyPressed '") + Key + "'", Sender);
        if (Key == 'x')
            Key = 0;
        if (Key == 'u')
            Key = 'U';
    }
    void Changing(TObject* Sender, bool& Allow)
    {
        Add("Changing", Sender);
        Allow = AllowChange;
    }
    void UpDownClicked(TObject* Sender, Platform::TUDBtnType Button)
    {
        Add(Button == Platform::TUDBtnType::btNext ? "UpDownClicked next" : "UpDownClicked prev",
            Sender);
    }
    void Closed(TObject* Sender, Platform::TCloseAction& Action)
    {
        Add("Closed", Sender);
        Action = CloseAction;
    }
    void DraggedOver(TObject* Sender, TObject*, int, int, Platform::TDragState, bool& Accept)
    {
        Add("DraggedOver", Sender);
        Accept = AcceptDrop;
    }
    void Dropped(TObject* Sender, TObject* Source, int, int)
    {
        Add("Dropped from " + NameOf(Source), Sender);
    }

    static std::string NameOf(TObject* object);

private:
    void Add(const std::string& what, TObject* sender)
    {
        Log.push_back(what + "(" + NameOf(sender) + ")");
    }
};

}  // namespace PlatformTest
