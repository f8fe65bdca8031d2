// The platform's 8-bit text to Qt's and back.

#include <QStringDecoder>
#include <algorithm>

#include "platform/QtBridge.h"

namespace Platform::Detail {

QString ToQString(const std::string& text)
{
    const auto size = static_cast<qsizetype>(text.size());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(text.data(), size));
    // Text that is not valid UTF-8 is read as Latin-1, one character per byte: a lone byte 0xE9
    // becomes U+00E9.
    return utf8.hasError() ? QString::fromLatin1(text.data(), size) : decoded;
}

std::string FromQString(const QString& text)
{
    // A character from 0x80 to 0x9F is taken as the mark of Latin-1 text: U+0080 goes back as the
    // byte 0x80, while U+00E9 alone becomes the UTF-8 bytes C3 A9.
    const bool singleByte =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; }) &&
        std::any_of(text.begin(), text.end(),
                    [](QChar c) { return c.unicode() >= 0x80 && c.unicode() <= 0x9F; });
    const QByteArray bytes = singleByte ? text.toLatin1() : text.toUtf8();
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

}  // namespace Platform::Detail
