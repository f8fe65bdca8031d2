/*
 * Keeps a text field and its Qt line edit in step. Typed keys pass through OnKeyPress and the
 * length validator, then textChanged carries the new text to TextEdited and SetText. In the other
 * direction CaptionChanged writes the text into the widget with signals blocked, and it also runs
 * OnChange. The widget may not exist yet, so the text is held by the control and copied in when
 * CreateWidget runs.
 */
#include "platform/Edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>

#include "platform/ControlImpl.h"
#include "platform/UpDown.h"

namespace Platform {

namespace {

// MaxLength as the user meets it: longer text cannot be typed or pasted,
// though deleting from a longer text written by the program still works.
class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit* edit, const TEdit& owner) : QValidator(edit), FOwner(owner) {}

    // The owner's Text is still the text before the edit.
    State validate(QString& input, int&) const override
    {
        const auto max = static_cast<qsizetype>(FOwner.MaxLength());
        const auto before = static_cast<qsizetype>(FOwner.Text().size());
        // With a limit of 5 and a program-written text of 8 characters, deleting one gives 7 and
        // passes because 7 is below 8, while typing a ninth is refused. The limit is read on each
        // edit, so a new MaxLength needs no new validator.
        return max == 0 || input.size() <= max || input.size() <= before ? Acceptable : Invalid;
    }

private:
    const TEdit& FOwner;
};

}  // namespace

class EditWidget : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    TEdit* Edit() const
    {
        return static_cast<TEdit*>(Detail::ControlImpl::ControlOf(const_cast<EditWidget*>(this)));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        TEdit* edit = Edit();
        if (!edit)
            return QLineEdit::keyPressEvent(event);
        const int key = event->key();
        // The arrows are consumed only when an up-down is attached and wants them.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && edit->FUpDown &&
            edit->FUpDown->ArrowKeys()) {
            edit->FUpDown->Step(key == Qt::Key_Up ? TUDBtnType::btNext : TUDBtnType::btPrev);
            return;
        }
        if (!IsTyped(*event))
            return QLineEdit::keyPressEvent(event);
        // The handler gets this copy by reference; comparing it with the event's text afterwards
        // shows what it decided.
        char typed = static_cast<char>(event->text()[0].unicode());
        if (edit->OnKeyPress && edit->CanFire())
            edit->OnKeyPress(edit, typed);
        if (typed == 0)
            return;
        // An untouched character takes Qt's normal path.
        if (typed == static_cast<char>(event->text()[0].unicode()))
            return QLineEdit::keyPressEvent(event);
        if (typed == '\b') {
            backspace();
        } else {
            // Through uchar, so that a character above 127 does not become negative where char is
            // signed.
            insert(QString(QChar(static_cast<uchar>(typed))));
        }
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        TEdit* edit = Edit();
        if (edit && FromControl(*event) && edit->OnEnter && edit->CanFire())
            edit->OnEnter(edit);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        TEdit* edit = Edit();
        if (edit && FromControl(*event) && edit->OnExit && edit->CanFire())
            edit->OnExit(edit);
    }

private:
    // A character the user typed: one 8-bit character, not the keys the
    // form handles (Tab, Enter, Escape).
    static bool IsTyped(const QKeyEvent& event)
    {
        const QString text = event.text();
        // A character beyond 255, such as the euro sign U+20AC, does not fit Key and goes to the
        // line edit without OnKeyPress.
        if (text.size() != 1 || text[0].unicode() > 255)
            return false;
        const ushort c = text[0].unicode();
        return c != '\t' && c != '\r' && c != '\n' && c != 27;
    }
    // Focus moving between controls, not the window losing it.
    static bool FromControl(const QFocusEvent& event)
    {
        // Switching windows or opening a popup such as the context menu thus runs neither OnEnter
        // nor OnExit.
        return event.reason() != Qt::ActiveWindowFocusReason &&
               event.reason() != Qt::PopupFocusReason;
    }
};

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeWidgetLaterImpl())
{
    SetColor(clWindow);
    SetTabStop(true);
    WantWidget();
}

void TEdit::CreateWidget()
{
    Detail::MakeOwnWidget<EditWidget>(Impl());
    auto* line = Detail::WidgetOf<EditWidget>(*this);
    // The line edit is the validator's parent and deletes it.
    line->setValidator(new LengthLimit(line, *this));
    line->setText(Detail::ToQString(Text()));
    // Connected after the first setText, so filling the new widget does not count as an edit.
    QObject::connect(line, &QLineEdit::textChanged,
                     [this](const QString& text) { TextEdited(Detail::FromQString(text)); });
}

TEdit::~TEdit()
{
    BeginDestroy();
    // The up-down may outlive the field and must not keep a pointer to it.
    if (FUpDown)
        FUpDown->FAssociate = nullptr;
}

const TClassInfo& TEdit::StaticClass()
{
    using C = TEdit;
    static const TClassInfo info{
        "TEdit",
        &TWinControl::StaticClass(),
        Create<C>,
        {
            IntegerProperty<C>("MaxLength", &C::MaxLength, &C::SetMaxLength),
            StringProperty<C>("Text", &C::Text, &C::SetText),
            EventProperty<C>("OnKeyPress", &C::OnKeyPress),
            EventProperty<C>("OnChange", &C::OnChange),
            EventProperty<C>("OnEnter", &C::OnEnter),
            EventProperty<C>("OnExit", &C::OnExit),
        }};
    return info;
}

void TEdit::SelectAll()
{
    // The widget is made late; selecting needs it to exist.
    HandleNeeded();
    Detail::WidgetOf<QLineEdit>(*this)->selectAll();
}

void TEdit::CaptionChanged()
{
    auto* line = Detail::WidgetOf<QLineEdit>(*this);
    const QString text = Detail::ToQString(Text());
    // After typing, the widget already holds this text; setting it again would move the cursor to
    // the end and drop the undo history.
    if (line && line->text() != text) {
        // Without the block, setText would emit textChanged and come back through TextEdited.
        const QSignalBlocker block(line);
        line->setText(text);
    }
    if (OnChange && CanFire())
        OnChange(this);
}

void TEdit::TextEdited(const std::string& text) { SetText(text); }

}  // namespace Platform
