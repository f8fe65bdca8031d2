#include "platform/Label.h"

#include <QPainter>

#include "platform/ControlImpl.h"

namespace Platform {

namespace {

constexpr int LabelTextFlags = Qt::AlignLeft | Qt::AlignTop;

// Draws a label's caption; its parent's widget shows it.
void Paint(const TLabel& label, QPainter& painter)
{
    TFont font = label.Font();
    // Grey, as the desktop shows disabled text, also inside a disabled parent.
    if (!label.Impl().Enabled())
        font.SetColor(clGrayText);
    Detail::DrawText(painter, QRect(0, 0, label.Width(), label.Height()), label.Caption(), font,
                     LabelTextFlags, true);
}

}  // namespace

TLabel::TLabel(TComponent* AOwner)
    : TControl(AOwner,
               std::make_unique<Detail::ControlImpl>([this](QPainter& p) { Paint(*this, p); }))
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
    const QSize size = Detail::TextExtent(Detail::ToQFont(Font()), Detail::ToQString(Caption()),
                                          Detail::TTextMeasure::tmCaption);
    SetBounds(Left(), Top(), size.width(), size.height());
}

}  // namespace Platform
