#include "platform/QtBridge.h"
#include "platform/System.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

namespace {

std::array<TColor, SysColorCount> SysColors{};
bool SysColorsRead = false;
int Beeps = 0;

TColor PaletteColor(const QPalette& palette, QPalette::ColorGroup group, QPalette::ColorRole role)
{
    return Detail::FromQColor(palette.color(group, role));
}

// Whether the family is among the installed ones. QFontDatabase::hasFamily
// answers the same for a family's own name, but first has the font
// configuration resolve the name through all of its alias rules, which
// costs about as much as a warm dialog's text layout.
bool IsInstalled(const QStringList& installed, const QString& family)
{
    return std::any_of(installed.begin(), installed.end(), [&](const QString& name) {
        return name.compare(family, Qt::CaseInsensitive) == 0;
    });
}

// The desktop's stand-ins for the classic dialog font at one pixel size,
// in the order they are tried: its general font, a condensed face of it,
// the sans families drawn to the metrics of the common sans, and then each
// of them a pixel smaller, down to three quarters of the size.
// The stand-in families that are installed, looked up once.
const std::vector<QString>& StandInFamilies(const QFont& general)
{
    static const std::vector<QString> families = [&] {
        const QStringList installed = QFontDatabase::families();
        std::vector<QString> found{general.family()};
        for (const QString& family :
             {general.family() + QStringLiteral(" Condensed"), QStringLiteral("Liberation Sans"),
              QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans Narrow"),
              QStringLiteral("Nimbus Sans Narrow")}) {
            if (IsInstalled(installed, family) &&
                std::find(found.begin(), found.end(), family) == found.end())
                found.push_back(family);
        }
        return found;
    }();
    return families;
}

std::vector<QFont> ClassicCandidates(int pixelSize)
{
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const std::vector<QString>& families = StandInFamilies(general);
    std::vector<QFont> candidates;
    for (int size = pixelSize; size >= std::max(1, pixelSize * 3 / 4); --size) {
        for (const QString& family : families) {
            QFont font = general;
            font.setFamily(family);
            font.setPixelSize(size);
            candidates.push_back(font);
        }
    }
    return candidates;
}

// Per pixel size, the candidates and the one in use. Fitting only ever moves
// on to narrower ones, so every form fitted keeps fitting.
struct ClassicChoice {
    std::vector<QFont> Candidates;
    size_t Current = 0;
    // Per form class, one more than the candidate its captions were last
    // found to fit; 0 for a class not measured yet.
    std::map<std::string, size_t> FittedClasses;
};

ClassicChoice& ClassicChoiceFor(int pixelSize)
{
    static std::map<int, ClassicChoice> choices;
    ClassicChoice& choice = choices[pixelSize];
    if (choice.Candidates.empty())
        choice.Candidates = ClassicCandidates(pixelSize);
    return choice;
}

// The text without its accelerator marks: every "&" that is not followed by
// another one.
QString WithoutMarks(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype n = 0; n < text.size(); ++n) {
        if (text[n] != u'&' || (n + 1 < text.size() && text[n + 1] == u'&'))
            shown.append(text[n]);
    }
    return shown;
}

int TextWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(WithoutMarks(text));
}

// The width the style gives a control's caption (check boxes, radio
// buttons, push buttons, group box titles), or -1 for a control without one.
int CaptionRoom(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        if (button->text().isEmpty())
            return -1;
        QStyleOptionButton option;
        option.initFrom(button);
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox*>(button))
            element = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton*>(button))
            element = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<const QPushButton*>(button))
            return -1;
        return widget.style()->subElementRect(element, &option, button).width();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        if (group->title().isEmpty())
            return -1;
        // The title is set in eight pixels from both sides of the frame.
        return group->width() - 16;
    }
    return -1;
}

// The caption's text as it is measured: a group title with the blank the
// style draws after it.
QString CaptionOf(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->title() + QLatin1Char(' ');
    return {};
}

// As CaptionRoom for the widget a waiting control will have.
int WaitingRoom(const QWidget& window, const QFont& font, const Detail::TWaitingCaption& caption)
{
    using K = Detail::TWaitingCaption::TKind;
    if (caption.Text.isEmpty())
        return -1;
    if (caption.Kind == K::Group)
        return caption.Size.width() - 16;
    QStyleOptionButton option;
    option.rect = QRect(QPoint(), caption.Size);
    option.direction = window.layoutDirection();
    option.fontMetrics = QFontMetrics(font);
    option.state = QStyle::State_Enabled;
    const QStyle::SubElement element = caption.Kind == K::Check   ? QStyle::SE_CheckBoxContents
                                       : caption.Kind == K::Radio ? QStyle::SE_RadioButtonContents
                                                                  : QStyle::SE_PushButtonContents;
    return window.style()->subElementRect(element, &option, nullptr).width();
}

QString WaitingText(const Detail::TWaitingCaption& caption)
{
    return caption.Kind == Detail::TWaitingCaption::TKind::Group ? caption.Text + QLatin1Char(' ')
                                                                 : caption.Text;
}

}  // namespace

namespace Detail {

bool FitClassicFont(const QWidget& window, int pixelSize, const std::string& formClass,
                    const std::function<std::vector<TWaitingCaption>()>& waiting)
{
    ClassicChoice& choice = ClassicChoiceFor(pixelSize);
    // A class's forms share one description: once its captions fit the
    // font in use, the next form of it needs no measuring.
    size_t& fitted = choice.FittedClasses[formClass];
    if (fitted == choice.Current + 1)
        return false;
    const QFont current = choice.Candidates[choice.Current];
    // Each caption in the font in use, with the room it has.
    std::vector<std::pair<QString, int>> captions;
    for (const QWidget* widget : window.findChildren<const QWidget*>()) {
        if (widget->font() != current)
            continue;
        if (const int room = CaptionRoom(*widget); room >= 0)
            captions.emplace_back(CaptionOf(*widget), room);
    }
    for (const TWaitingCaption& caption : waiting()) {
        if (const int room = WaitingRoom(window, current, caption); room >= 0)
            captions.emplace_back(WaitingText(caption), room);
    }
    const auto fits = [&](const QFont& font) {
        return std::all_of(captions.begin(), captions.end(), [&](const auto& caption) {
            return TextWidth(font, caption.first) <= caption.second;
        });
    };
    size_t next = choice.Current;
    while (next + 1 < choice.Candidates.size() && !fits(choice.Candidates[next]))
        ++next;
    const bool changed = next != choice.Current;
    choice.Current = next;
    fitted = next + 1;
    return changed;
}

void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Lives for the rest of the process, like the host's own would.
    static int argc = 1;
    static char name[] = "vantix";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

QColor ToQColor(TColor color)
{
    const auto c = static_cast<uint32_t>(Platform::ColorToRGB(color));
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

TColor FromQColor(const QColor& color)
{
    const QRgb rgb = color.rgb();
    return static_cast<TColor>(static_cast<uint32_t>(qRed(rgb)) |
                               static_cast<uint32_t>(qGreen(rgb)) << 8 |
                               static_cast<uint32_t>(qBlue(rgb)) << 16);
}

int PixelSize(const TFont& font)
{
    // A negative height is the character height, a positive one the cell
    // height including the internal leading.
    const int height = font.Height();
    return height < 0 ? -height : std::max(1, height * 4 / 5);
}

QFont ToQFont(const TFont& font)
{
    QFont result;
    const int pixelSize = PixelSize(font);
    if (font.Name() == ClassicFontName) {
        const ClassicChoice& choice = ClassicChoiceFor(pixelSize);
        return choice.Candidates[choice.Current];
    }
    if (IsMissingSymbolFont(font)) {
        result = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    } else {
        result.setFamily(ToQString(font.Name()));
    }
    result.setPixelSize(pixelSize);
    return result;
}

bool IsMissingSymbolFont(const TFont& font)
{
    if (font.Charset() != SYMBOL_CHARSET)
        return false;
    static std::mutex lock;
    static std::string lastName;
    static bool lastMissing = true;
    std::lock_guard guard(lock);
    if (lastName != font.Name()) {
        lastName = font.Name();
        lastMissing = !IsInstalled(QFontDatabase::families(), ToQString(font.Name()));
    }
    return lastMissing;
}

namespace {

struct TTextKey {
    QFont Font;
    QString Text;
    TTextMeasure Measure;
    bool operator==(const TTextKey&) const = default;
};

size_t qHash(const TTextKey& key, size_t seed)
{
    return qHashMulti(seed, key.Font, key.Text, static_cast<int>(key.Measure));
}

}  // namespace

QSize TextExtent(const QFont& font, const QString& text, TTextMeasure measure)
{
    constexpr qsizetype MaxSizes = 512;
    // A canvas may draw on a bitmap away from the GUI thread.
    static std::mutex lock;
    static QHash<TTextKey, QSize> sizes;
    TTextKey key{font, text, measure};
    {
        const std::lock_guard guard(lock);
        if (const auto known = sizes.constFind(key); known != sizes.cend())
            return *known;
    }
    const QFontMetrics metrics(font);
    const int width = measure == TTextMeasure::tmCaption
                          ? metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, text).width()
                          : metrics.horizontalAdvance(text);
    const QSize size(width, metrics.height());
    const std::lock_guard guard(lock);
    if (sizes.size() >= MaxSizes)
        sizes.clear();
    sizes.insert(std::move(key), size);
    return size;
}

namespace {

// How the painter shows a text's "&" accelerator marks.
enum class TMarks { Literal, Underlined, Hidden };

// Where the painter places one line of text in its rect, for the flags of
// QPainter::drawText that a kept line can follow: left, right or centred,
// top, bottom or centred, the marks shown or hidden, and no clipping. Null
// for any other flag, for a painter right to left (a widget's, or an
// image's taking the text's own direction), and for a tab or line break,
// which the formatting handles.
struct TLineFlags {
    int Horizontal = Qt::AlignLeft;
    int Vertical = Qt::AlignTop;
    TMarks Marks = TMarks::Literal;
    bool Clips = true;
};

std::optional<TLineFlags> LineFlags(const QPainter& painter, const QString& text, int flags)
{
    constexpr int Horizontal = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter;
    constexpr int Vertical = Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter;
    constexpr int Followed = Horizontal | Vertical | Qt::TextSingleLine | Qt::TextDontClip |
                             Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    if ((flags & ~Followed) != 0 || painter.layoutDirection() == Qt::RightToLeft)
        return std::nullopt;
    const auto single = [](int bits) { return bits == 0 || (bits & (bits - 1)) == 0; };
    if (!single(flags & Horizontal) || !single(flags & Vertical))
        return std::nullopt;
    const bool formatted = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x9C);
    });
    if (formatted)
        return std::nullopt;
    TLineFlags line;
    line.Horizontal = flags & Horizontal ? flags & Horizontal : int(Qt::AlignLeft);
    line.Vertical = flags & Vertical ? flags & Vertical : int(Qt::AlignTop);
    // Without a mark there is nothing for the painter to take out.
    const bool marked = text.contains(u'&');
    if (marked && (flags & Qt::TextHideMnemonic))
        line.Marks = TMarks::Hidden;
    else if (marked && (flags & Qt::TextShowMnemonic))
        line.Marks = TMarks::Underlined;
    line.Clips = !(flags & Qt::TextDontClip);
    return line;
}

// The text as the painter shows it with its accelerator marks: each '&'
// marks the character after it, underlined unless marks are hidden, "&&"
// stands for '&', and a last '&' is dropped.
struct TMarkedLine {
    QString Text;
    QList<QTextLayout::FormatRange> Underlines;
};

TMarkedLine MarkedLine(const QString& text, TMarks marks)
{
    if (marks == TMarks::Literal)
        return {text, {}};
    TMarkedLine line;
    line.Text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (++i == text.size())
                break;
            if (text[i] != u'&' && marks == TMarks::Underlined) {
                QTextLayout::FormatRange underline;
                underline.start = static_cast<int>(line.Text.size());
                underline.length = 1;
                underline.format.setFontUnderline(true);
                line.Underlines.append(underline);
            }
        }
        line.Text += text[i];
    }
    return line;
}

// The laid-out line of a text in the painter's font, as the painter lays it
// out for drawing in a rect, kept: every paint of a label, a list row or a
// tab would shape its text anew. Null where the text the painter shows is
// empty or ends in a blank, which the painter measures otherwise.
struct TLineKey {
    QFont Font;
    QString Text;
    Qt::LayoutDirection Direction;
    TMarks Marks;
    bool operator==(const TLineKey&) const = default;
};

size_t qHash(const TLineKey& key, size_t seed)
{
    return qHashMulti(seed, key.Font, key.Text, static_cast<int>(key.Direction),
                      static_cast<int>(key.Marks));
}

std::shared_ptr<const QTextLayout> MakeKeptLine(const TLineKey& key)
{
    TMarkedLine shown = MarkedLine(key.Text, key.Marks);
    if (shown.Text.isEmpty() || shown.Text.back() == u' ')
        return nullptr;
    auto layout = std::make_shared<QTextLayout>(shown.Text, key.Font);
    QTextOption option = layout->textOption();
    option.setTextDirection(key.Direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->setFormats(shown.Underlines);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(0x01000000);
    layout->endLayout();
    return layout;
}

const QTextLayout* KeptLine(const QFont& font, const QString& text, Qt::LayoutDirection direction,
                            TMarks marks)
{
    constexpr qsizetype MaxLines = 256;
    static QHash<TLineKey, std::shared_ptr<const QTextLayout>> lines;
    TLineKey key{font, text, direction, marks};
    if (const auto known = lines.constFind(key); known != lines.cend())
        return known->get();
    auto layout = MakeKeptLine(key);
    if (lines.size() >= MaxLines)
        lines.clear();
    return lines.insert(std::move(key), std::move(layout))->get();
}

// Draws a kept line where the painter places its text in a rect, clipped
// to the rect when it reaches out of it, as the painter clips it.
void DrawKeptLine(QPainter& painter, const QRect& rect, const QTextLayout& layout,
                  const TLineFlags& flags)
{
    const QTextLine line = layout.lineAt(0);
    const QRectF area(rect);
    const qreal width = line.naturalTextWidth();
    const qreal height = line.ascent() + line.descent();
    const qreal room = area.width() - line.horizontalAdvance();
    qreal x = 0;
    qreal left = 0;
    if (flags.Horizontal == Qt::AlignRight) {
        x = room;
        left = area.width() - width;
    } else if (flags.Horizontal == Qt::AlignHCenter) {
        x = room / 2;
        left = (area.width() - width) / 2;
    }
    qreal y = 0;
    if (flags.Vertical == Qt::AlignBottom)
        y = area.height() - height;
    else if (flags.Vertical == Qt::AlignVCenter)
        y = (area.height() - height) / 2;
    const QRectF bounds(area.left() + left, area.top() + y, width, height);
    const bool clip = flags.Clips && !area.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(area.left() + x, area.top() + y));
    if (clip)
        painter.restore();
}

}  // namespace

bool DrawKeptText(QPainter& painter, const QRect& rect, const QString& text, int flags)
{
    // The kept lines are the GUI thread's: a bitmap's canvas may draw
    // elsewhere.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return false;
    const std::optional<TLineFlags> line = LineFlags(painter, text, flags);
    if (!line)
        return false;
    const QTextLayout* layout =
        KeptLine(painter.font(), text, painter.layoutDirection(), line->Marks);
    if (!layout)
        return false;
    DrawKeptLine(painter, rect, *layout, *line);
    return true;
}

void DrawText(QPainter& painter, const QRect& rect, const std::string& text, const TFont& font,
              int alignment, bool showMnemonic)
{
    if (text.empty())
        return;
    painter.save();
    const QColor color = ToQColor(font.Color());
    if (text.size() == 1 && text[0] == SymbolMarker && IsMissingSymbolFont(font)) {
        // A filled round mark about a third of the font height across.
        const int size = std::abs(font.Height());
        const int diameter = std::max(3, size / 3);
        const int cell = diameter + 2;
        int x = rect.left() + (rect.width() - cell) / 2;
        if (alignment & Qt::AlignLeft)
            x = rect.left();
        if (alignment & Qt::AlignRight)
            x = rect.right() + 1 - cell;
        int y = rect.top() + (rect.height() - cell) / 2;
        if (alignment & Qt::AlignTop)
            y = rect.top();
        if (alignment & Qt::AlignBottom)
            y = rect.bottom() + 1 - cell;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(color);
        painter.setBrush(color);
        painter.drawEllipse(QRect(x + 1, y + 1, diameter - 1, diameter - 1));
    } else {
        painter.setFont(ToQFont(font));
        painter.setPen(color);
        const QString shown = ToQString(text);
        const int flags =
            alignment | Qt::TextSingleLine | (showMnemonic ? Qt::TextShowMnemonic : 0);
        if (!DrawKeptText(painter, rect, shown, flags))
            painter.drawText(rect, flags, shown);
    }
    painter.restore();
}

void RefreshSysColors()
{
    EnsureApplication();
    const QPalette p = QApplication::palette();
    using G = QPalette::ColorGroup;
    using R = QPalette::ColorRole;
    auto& c = SysColors;
    c[COLOR_SCROLLBAR] = PaletteColor(p, G::Active, R::Mid);
    c[COLOR_BACKGROUND] = PaletteColor(p, G::Active, R::Dark);
    c[COLOR_ACTIVECAPTION] = PaletteColor(p, G::Active, R::Highlight);
    c[COLOR_INACTIVECAPTION] = PaletteColor(p, G::Inactive, R::Highlight);
    c[COLOR_MENU] = PaletteColor(p, G::Active, R::Window);
    c[COLOR_WINDOW] = PaletteColor(p, G::Active, R::Base);
    c[COLOR_WINDOWFRAME] = PaletteColor(p, G::Active, R::Shadow);
    c[COLOR_MENUTEXT] = PaletteColor(p, G::Active, R::WindowText);
    c[COLOR_WINDOWTEXT] = PaletteColor(p, G::Active, R::Text);
    c[COLOR_CAPTIONTEXT] = PaletteColor(p, G::Active, R::HighlightedText);
    c[COLOR_ACTIVEBORDER] = PaletteColor(p, G::Active, R::Window);
    c[COLOR_INACTIVEBORDER] = PaletteColor(p, G::Inactive, R::Window);
    c[COLOR_APPWORKSPACE] = PaletteColor(p, G::Active, R::Dark);
    c[COLOR_HIGHLIGHT] = PaletteColor(p, G::Active, R::Highlight);
    c[COLOR_HIGHLIGHTTEXT] = PaletteColor(p, G::Active, R::HighlightedText);
    c[COLOR_BTNFACE] = PaletteColor(p, G::Active, R::Button);
    c[COLOR_BTNSHADOW] = PaletteColor(p, G::Active, R::Dark);
    c[COLOR_GRAYTEXT] = PaletteColor(p, G::Disabled, R::Text);
    c[COLOR_BTNTEXT] = PaletteColor(p, G::Active, R::ButtonText);
    c[COLOR_INACTIVECAPTIONTEXT] = PaletteColor(p, G::Inactive, R::HighlightedText);
    c[COLOR_BTNHIGHLIGHT] = PaletteColor(p, G::Active, R::Light);
    c[COLOR_3DDKSHADOW] = PaletteColor(p, G::Active, R::Shadow);
    c[COLOR_3DLIGHT] = PaletteColor(p, G::Active, R::Midlight);
    c[COLOR_INFOTEXT] = PaletteColor(p, G::Active, R::ToolTipText);
    c[COLOR_INFOBK] = PaletteColor(p, G::Active, R::ToolTipBase);
    SysColorsRead = true;
}

int BeepCount() { return Beeps; }

}  // namespace Detail

TColor GetSysColor(int index)
{
    if (index < 0 || index >= SysColorCount)
        return 0;
    if (!SysColorsRead)
        Detail::RefreshSysColors();
    return SysColors[static_cast<size_t>(index)];
}

TColor ColorToRGB(TColor color)
{
    if (color < 0)
        return GetSysColor(color & 0xFF);
    return color & 0xFFFFFF;
}

void MessageBeep(unsigned /*type*/)
{
    ++Beeps;
    Detail::EnsureApplication();
    QApplication::beep();
}

}  // namespace Platform
