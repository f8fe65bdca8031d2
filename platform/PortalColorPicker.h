#pragma once

// Colour picking through the desktop portal on the session bus
// (org.freedesktop.portal.Screenshot, PickColor): one colour, no preview.
// Private to the layer.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <string>

#include "platform/Types.h"

namespace Platform::Detail {

// Why the portal cannot pick a colour, as a sentence; empty when it can.
std::string PortalUnavailable();

// The colour of the portal's answer: the (ddd) under "color", channels
// 0..1, a channel outside them held at the nearest bound; none when it is
// missing or of another type.
std::optional<TColor> PortalColor(const QVariantMap& results);

// One PickColor request. Done runs once, with the colour, or with none when
// the user cancelled or the portal failed. A request freed while open is
// closed, which ends the portal's picker.
class PortalColorRequest : public QObject {
    Q_OBJECT

public:
    using TDone = std::function<void(std::optional<TColor> Color)>;
    PortalColorRequest(TDone done, QObject* parent);
    ~PortalColorRequest() override;

    void Start();
    bool Open() const { return !FPath.isEmpty(); }

private slots:
    // The portal's answer: code 0 with the colour, else cancelled.
    void Response(uint code, const QVariantMap& results);

private:
    void Finish(std::optional<TColor> color);
    void Disconnect();

    TDone FDone;
    // The request object's path while it is open.
    QString FPath;
};

}  // namespace Platform::Detail
