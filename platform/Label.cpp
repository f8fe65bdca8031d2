#include "platform/Label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "platform/ControlImpl.h"

namespace Platform {

namespace {

constexpr int LabelTextFlags = Qt::AlignLeft | Qt::AlignTop;

class LabelWidget : public QWidget {
public:
    TLabel* Label() const
    {
        return static_cast<TLabel*>(Detail::ControlImpl::ControlOf(const_cast<LabelWidget*>(this)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        TLabel* label = Label();
        if (!label)
            return;
        QPainter p(this);
        TFont font = label->Font();
        // Grey, as the desktop shows disabled text, also inside a disabled parent.
        if (!isEnabled())
            font.SetColor(clGrayText);
        Detail::DrawText(p, rect(), label->Caption(), font, LabelTextFlags, true);
    }
};

}  // namespace

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, Detail::MakeImpl<LabelWidget>())
{
    Impl().MouseClicks = true;
    AdjustBounds();
}

const TClassInfo& TLabel::StaticClass()
{
    using C = TLabel;
    static const TClassInfo info{"TLabel",
                                 &TControl::StaticClass(),
                                 Create<C>,
                                 {
                                     StringProperty<C>("Caption", &C::Caption, &C::SetCaption),
                                     BooleanProperty<C>("AutoSize", &C::AutoSize, &C::SetAutoSize),
                                 }};
    return info;
}

void TLabel::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    AdjustBounds();
}

void TLabel::CaptionChanged()
{
    AdjustBounds();
    Invalidate();
}

void TLabel::FontChanged()
{
    TControl::FontChanged();
    AdjustBounds();
    Invalidate();
}

void TLabel::Loaded()
{
    TControl::Loaded();
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    // A description may turn AutoSize off after its caption: wait for all of it.
    if (!FAutoSize || Loading())
        return;
    // The "&" of an accelerator takes no room; the height is one line of the font.
    const QFontMetrics metrics(Detail::ToQFont(Font()));
    const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
    const int width = metrics.size(flags, Detail::ToQString(Caption())).width();
    SetBounds(Left(), Top(), width, metrics.height());
}

}  // namespace Platform
