/*
 * Talks to the freedesktop notification service over the session D-Bus. The constructor subscribes
 * to the service's ActionInvoked and NotificationClosed signals and asks it for its capabilities.
 * Notify sends a Notify call and, once the reply brings the notification's id, stores the click
 * handler in on_click_ under that id. ActionInvoked runs the stored handler for the default
 * action, and NotificationClosed drops it, so on_click_ holds handlers only for notifications the
 * service has not reported closed.
 */
#include "reminders/qt/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace reminders::qt {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");

// Calls `method` and hands its reply to `done` once it comes; a failed call
// (no bus, no service) is dropped.
template <typename Reply, typename Done>
void CallAsync(QObject* owner, const QString& method, const QVariantList& arguments, Done done) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  call.setArguments(arguments);
  // Parenting the watcher to `owner` deletes it with the owner if no reply ever comes; otherwise
  // the finish handler deletes it.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), owner);
  // With `owner` as the connection's context, the handler is disconnected when the owner is
  // destroyed, so `done` never runs after that.
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner, [watcher, done](QDBusPendingCallWatcher*) {
    const QDBusPendingReply<Reply> reply = *watcher;
    if (!reply.isError()) done(reply.value());
    watcher->deleteLater();
  });
}

}  // namespace

TDesktopNotifications::TDesktopNotifications(QObject* parent) : QObject(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
              SLOT(ActionInvoked(uint, QString)));
  bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
              SLOT(NotificationClosed(uint, uint)));
  // A server that reads markup in the body would take "<" and "&" in an
  // action as markup.
  CallAsync<QStringList>(this, QStringLiteral("GetCapabilities"), {},
                         [this](const QStringList& capabilities) {
                           // Until this reply arrives, body_markup_ stays false and bodies are
                           // sent unescaped.
                           body_markup_ = capabilities.contains(QStringLiteral("body-markup"));
                         });
}

void TDesktopNotifications::Notify(const QString& summary, const QString& body, const QString& icon,
                                   std::function<void()> on_click) {
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("tarvik")}};
  // The arguments follow the Notify signature: application name, replaced id 0 for a new
  // notification, icon, summary, body, actions as key and label pairs, hints, and an expiry of -1
  // for the server's default.
  const QVariantList arguments{QStringLiteral("Project Tarvik"),
                               0u,
                               icon,
                               summary,
                               body_markup_ ? body.toHtmlEscaped() : body,
                               QStringList{kDefaultAction, QStringLiteral("Show")},
                               hints,
                               -1};
  CallAsync<uint>(this, QStringLiteral("Notify"), arguments,
                  [this, on_click = std::move(on_click)](uint id) { on_click_[id] = on_click; });
}

void TDesktopNotifications::ActionInvoked(uint id, const QString& action_key) {
  const auto found = on_click_.find(id);
  // The service's signals reach every listener, so ids from other applications' notifications are
  // not in the map and are ignored, as are actions other than the default one.
  if (found == on_click_.end() || action_key != kDefaultAction) return;
  // The handler is copied out first, so running it is not affected if the entry is erased
  // meanwhile.
  const std::function<void()> on_click = found->second;
  on_click();
}

// The close reason does not matter here; every close drops the handler.
void TDesktopNotifications::NotificationClosed(uint id, uint) { on_click_.erase(id); }

}  // namespace reminders::qt
