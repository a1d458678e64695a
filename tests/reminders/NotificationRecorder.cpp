/*
 * Plays the desktop notifications service on the D-Bus session bus, so tests can see what was
 * shown. It registers itself under the standard service name and object path over a named
 * connection of its own, records each Notify call in shown_, and can send an ActionInvoked signal
 * as if the user clicked one. Destruction unregisters both and closes that connection.
 */
#include "reminders/NotificationRecorder.h"

#include <QDBusMessage>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kConnection = QStringLiteral("notification-recorder");

}  // namespace

TNotificationRecorder::TNotificationRecorder()
    : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection)) {
  // ExportAllSlots makes the public slots callable over the bus.
  bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots);
  bus_.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

TNotificationRecorder::~TNotificationRecorder() {
  bus_.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
  bus_.unregisterObject(kPath);
  QDBusConnection::disconnectFromBus(kConnection);
}

QStringList TNotificationRecorder::GetCapabilities() {
  return {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")};
}

uint TNotificationRecorder::Notify(const QString& app_name, uint, const QString& app_icon, const QString& summary,
                                   const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
  shown_.push_back({app_name, app_icon, summary, body, actions, hints});
  return static_cast<uint>(shown_.size());  // ids start at 1
}

// Closing is accepted and ignored, so recorded notifications stay in shown_.
void TNotificationRecorder::CloseNotification(uint) {}

void TNotificationRecorder::Click(size_t index) {
  QDBusMessage signal = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.Notifications"),
                                                   QStringLiteral("ActionInvoked"));
  // index counts from 0 in shown_ while ids count from 1, so index + 1 names the notification
  // Notify returned for it, with the action key "default".
  signal << static_cast<uint>(index + 1) << QStringLiteral("default");
  bus_.send(signal);
}
