/*
 * Runs one in-process drag through the file-wide Drag record. BeginDrag fills the record and
 * pushes an override cursor, MoveDrag retargets it and asks the control under the mouse whether it
 * accepts, and EndDrag clears it and may deliver the drop. Handlers run in the middle of these
 * steps and may end the drag themselves.
 */
#include "platform/DragImpl.h"

#include <QApplication>

#include "platform/ControlImpl.h"

namespace Platform::Detail {

namespace {

// The one drag in progress: automatic drag mode starts it when the mouse
// moves far enough with the button held on the source.
struct TDrag {
    TControl* Source = nullptr;
    TControl* Target = nullptr;
    bool Accepted = false;
};
TDrag Drag;

TControl* ControlUnder(const QPoint& global, QWidget* sourceWindow)
{
    // Null when no widget of this application is found at the point; the source's window is then
    // searched by its own geometry.
    QWidget* widget = QApplication::widgetAt(global);
    if (!widget && sourceWindow)
        widget = sourceWindow->childAt(sourceWindow->mapFromGlobal(global));
    return ControlImpl::ControlAtGlobal(widget, global);
}

void DragOver(TControl& target, const QPoint& global, TDragState state)
{
    // Stays false without a handler, so such a target refuses the drop.
    bool accept = false;
    if (target.OnDragOver && target.CanFire()) {
        const QPoint p = ClientPoint(target, target.Impl().FromGlobal(global));
        target.OnDragOver(&target, Drag.Source, p.x(), p.y(), state, accept);
    }
    // A leave call's answer is dropped, as the control no longer matters to the drop.
    if (state != TDragState::dsDragLeave)
        Drag.Accepted = accept;
}

}  // namespace

TControl* DragSource() { return Drag.Source; }

void BeginDrag(TControl& source, const QPoint& global)
{
    Drag = {&source, nullptr, false};
    QApplication::setOverrideCursor(Qt::ForbiddenCursor);
    MoveDrag(global);
}

void MoveDrag(const QPoint& global)
{
    // Needs a drag in progress: Source is dereferenced unchecked.
    TControl* target = ControlUnder(global, Drag.Source->Impl().Host()->window());
    if (target != Drag.Target) {
        if (Drag.Target)
            DragOver(*Drag.Target, global, TDragState::dsDragLeave);
        Drag.Target = target;
        // Over no control, nothing else would clear the previous target's acceptance.
        Drag.Accepted = false;
        if (target)
            DragOver(*target, global, TDragState::dsDragEnter);
    } else if (target) {
        DragOver(*target, global, TDragState::dsDragMove);
    }
    if (!Drag.Source)
        return;  // a handler ended the drag
    QApplication::changeOverrideCursor(Drag.Accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void EndDrag(const QPoint& global, bool drop)
{
    // Copied and cleared before OnDragDrop runs, so inside the handler DragSource is already null.
    const TDrag drag = Drag;
    Drag = {};
    QApplication::restoreOverrideCursor();
    if (!drop || !drag.Accepted || !drag.Target)
        return;
    TControl& target = *drag.Target;
    if (!target.OnDragDrop || !target.CanFire())
        return;
    const QPoint p = ClientPoint(target, target.Impl().FromGlobal(global));
    target.OnDragDrop(&target, drag.Source, p.x(), p.y());
}

void CancelDrag(const TControl& control)
{
    if (Drag.Source && (Drag.Source == &control || Drag.Target == &control))
        EndDrag({}, false);
}

}  // namespace Platform::Detail
