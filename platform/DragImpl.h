#pragma once

// The drag-and-drop engine: one in-process drag at a time, from a control
// of ours to another. A control's mouse filter starts, moves and ends it;
// the targets under the mouse answer OnDragOver and receive OnDragDrop.
// Private to the layer.

#include <QPoint>

#include "platform/Control.h"

namespace Platform::Detail {

// The source of the drag in progress, or null.
TControl* DragSource();
// Starts a drag of source with the mouse at global, in screen coordinates.
void BeginDrag(TControl& source, const QPoint& global);
// Follows the mouse: the target left and the one entered hear of it, the
// one it stays on hears the move, and the cursor shows whether the target
// accepts.
void MoveDrag(const QPoint& global);
// Ends the drag; with drop, a target that accepted receives OnDragDrop.
void EndDrag(const QPoint& global, bool drop);
// Ends the drag without a drop when control is its source or target, as
// when the control is freed.
void CancelDrag(const TControl& control);

}  // namespace Platform::Detail
