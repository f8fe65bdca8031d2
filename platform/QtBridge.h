#pragma once

// Conversions between the platform layer's values and Qt's. Private to the
// layer: no public header includes this file.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Types.h"

class QPainter;
class QWidget;

namespace Platform::Detail {

// Creates the QApplication when the host has none, so that a program that
// only links the library can show a form.
void EnsureApplication();

// Text is the platform's 8-bit string: UTF-8, or Latin-1 where the bytes are
// no valid UTF-8, so that the classic single-byte texts (the symbol font's
// marker character 0x9F) keep their meaning. Text read back is UTF-8, but
// Latin-1 where it holds a C1 control character (U+0080..U+009F), which
// only a single-byte text gives: UTF-8 text and the marker come back as
// they went, other Latin-1 text comes back as UTF-8.
QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

// A system colour resolved through the palette; the flag byte of an
// explicit colour ignored.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// The classic dialog font, which the desktop's fonts stand in for.
inline constexpr const char* ClassicFontName = "MS Sans Serif";

int PixelSize(const TFont& font);
QFont ToQFont(const TFont& font);

// Moves the classic font of this size on to the first stand-in in which
// every caption of the window's controls that use it fits (check boxes,
// radio buttons, push buttons, group box titles, in the room their style
// gives them), preferring a narrower family to a smaller size, and never
// back to a wider one. A form class already found to fit the font in use is
// not measured again. True when the font changed: the window's controls are
// then to take it again.
//
// The captions of controls still waiting for their widgets are measured in
// the room their widgets will give them: each with the kind of widget and
// its size, listed by waiting only when the form is measured.
struct TWaitingCaption {
    enum class TKind { Push, Check, Radio, Group };
    TKind Kind;
    QString Text;
    QSize Size;
};
bool FitClassicFont(const QWidget& window, int pixelSize, const std::string& formClass,
                    const std::function<std::vector<TWaitingCaption>()>& waiting);

// True for a symbol-set font whose family is not installed: its marker
// character is then drawn as a round mark.
bool IsMissingSymbolFont(const TFont& font);

// How a text is measured: as a caption, one line with its "&" accelerator
// marks taking no room, or by its plain advance, as a canvas writes it.
enum class TTextMeasure { tmCaption, tmAdvance };

// The size of one line of text in a font: the width as measure has it, the
// height of the font's line. Shaping a text costs more than the rest of a
// label or a list row, and every form of a class shows the same texts:
// each is measured once per font.
QSize TextExtent(const QFont& font, const QString& text, TTextMeasure measure);

// Draws text as painter.drawText(rect, flags, text) draws it, from a kept
// layout of the line where the flags place one line (an alignment, accelerator
// marks shown or hidden): shaping costs more than drawing. False, drawing
// nothing, for the texts and flags it leaves to the painter.
bool DrawKeptText(QPainter& painter, const QRect& rect, const QString& text, int flags);

// Draws one line of text in the font's colour with a transparent background,
// aligned in rect by the Qt alignment flags; "&" accelerators are shown
// underlined when showMnemonic is set.
void DrawText(QPainter& painter, const QRect& rect, const std::string& text, const TFont& font,
              int alignment, bool showMnemonic = false);

// The GetSysColor table, read from the application palette; refreshed by
// the layer when the palette or theme changes.
void RefreshSysColors();

// How often MessageBeep rang, for tests.
int BeepCount();

}  // namespace Platform::Detail
