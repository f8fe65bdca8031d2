#include "platform/PaintBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/CanvasImpl.h"
#include "platform/ControlImpl.h"

namespace Platform {

class PaintBoxWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        auto* box = static_cast<TPaintBox*>(Detail::ControlImpl::ControlOf(this));
        if (!box)
            return;
        box->FShowPending = false;
        box->PaintIfNeeded();
        QPainter painter(this);
        const QRect area = event->rect();
        painter.drawImage(area, box->Canvas().Impl().Image(), area);
    }
};

TPaintBox::TPaintBox(TComponent* AOwner)
    : TControl(AOwner, Detail::MakeImpl<PaintBoxWidget>()), FCanvas(std::make_unique<TCanvas>())
{
    Impl().MouseClicks = true;
    SetParentColor(true);
    // Drawing outside OnPaint shows on the next paint cycle. One update of
    // the whole box serves every drawing call until it is painted, so a bar
    // drawn column by column asks once, not once per line.
    FCanvas->Impl().OnDrawn = [this] {
        if (FPainting || FShowPending)
            return;
        QWidget* widget = Impl().Widget();
        // Qt drops the update of a hidden widget; showing it paints it anyway.
        FShowPending = widget->isVisible();
        widget->update();
    };
}

TPaintBox::~TPaintBox()
{
    BeginDestroy();
    FCanvas->Impl().OnDrawn = nullptr;
}

const TClassInfo& TPaintBox::StaticClass()
{
    using C = TPaintBox;
    static const TClassInfo info{"TPaintBox",
                                 &TControl::StaticClass(),
                                 Create<C>,
                                 {
                                     EventProperty<C>("OnPaint", &C::OnPaint),
                                 }};
    return info;
}

void TPaintBox::Invalidate()
{
    FNeedsPaint = true;
    TControl::Invalidate();
}

void TPaintBox::BoundsChanged()
{
    TControl::BoundsChanged();
    if (Loading())
        return;
    FCanvas->Impl().SetImageSize(Width(), Height());
    Invalidate();
}

void TPaintBox::Loaded()
{
    TControl::Loaded();
    FCanvas->Impl().SetImageSize(Width(), Height());
    Invalidate();
}

void TPaintBox::PaintIfNeeded()
{
    if (!FNeedsPaint || FPainting)
        return;
    FNeedsPaint = false;
    if (!OnPaint || !CanFire())
        return;
    FCanvas->Font().Assign(Font());
    FCanvas->Brush().SetColor(Color());
    FPainting = true;
    OnPaint(this);
    FPainting = false;
}

}  // namespace Platform
