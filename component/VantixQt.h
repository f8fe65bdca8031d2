#pragma once

// The colour dialog for Qt programs. This is the one public header of the
// package that names Qt types; every other header stays free of Qt, and none
// includes this one. Header-only: it needs Qt Widgets in the program that
// includes it, as any Qt program has.
//
//   if (const std::optional<QColor> color = Vantix::PickColor(this, Qt::red, "Pen"))
//       pen.setColor(*color);

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

#include "component/Vantix.h"
#include "platform/Types.h"

namespace Vantix {

// The colour as Qt holds it, opaque; a system colour as the desktop shows
// it now.
inline QColor ToQColor(TColor Color)
{
    const TColor rgb = Platform::ColorToRGB(Color);
    return QColor(rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF);
}

// The colour's red, green and blue as an explicit TColor; alpha is dropped
// and an invalid QColor is black.
inline TColor FromQColor(const QColor& Color)
{
    if (!Color.isValid())
        return 0;
    const QColor rgb = Color.toRgb();
    return rgb.red() | rgb.green() << 8 | rgb.blue() << 16;
}

// Runs the dialog modally over Parent's window, as QColorDialog::getColor
// does, starting at Initial with the default pages; returns the chosen
// colour, or nothing when the user cancelled. An empty Title keeps the
// dialog's caption "Color". Parent may be null: the dialog is then a window
// of its own.
inline std::optional<QColor> PickColor(QWidget* Parent, const QColor& Initial,
                                       const QString& Title = {})
{
    TVantixDialog dialog(nullptr);
    if (Parent)
        dialog.SetParentWindow(static_cast<uintptr_t>(Parent->window()->winId()));
    if (!Title.isEmpty())
        dialog.SetCaption(Title.toStdString());
    dialog.SetColor(FromQColor(Initial));
    if (!dialog.Execute())
        return std::nullopt;
    return ToQColor(dialog.Color());
}

}  // namespace Vantix
