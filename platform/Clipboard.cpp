/*
 * Reads and replaces the text on the desktop's clipboard through Qt, making sure first that the
 * application object exists, which QGuiApplication::clipboard() needs.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/QtBridge.h"

namespace Platform {

std::string TClipboard::AsText() const
{
    Detail::EnsureApplication();
    return Detail::FromQString(QGuiApplication::clipboard()->text());
}

void TClipboard::SetAsText(const std::string& value)
{
    Detail::EnsureApplication();
    QGuiApplication::clipboard()->setText(Detail::ToQString(value));
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

}  // namespace Platform
