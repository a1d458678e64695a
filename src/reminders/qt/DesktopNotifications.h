#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <map>

namespace reminders::qt {

// The desktop's notification service (org.freedesktop.Notifications on
// the session bus). Every call is asynchronous, so a slow or missing
// service never holds up the window; without a session bus or a service,
// nothing is shown and nothing fails.
class TDesktopNotifications : public QObject {
  Q_OBJECT
 public:
  explicit TDesktopNotifications(QObject* parent);

  // Shows a notification of "Project Tarvik"; `on_click` runs when the user
  // takes its default action (clicks it).
  void Notify(const QString& summary, const QString& body, const QString& icon, std::function<void()> on_click);

 private slots:
  void ActionInvoked(uint id, const QString& action_key);
  void NotificationClosed(uint id, uint reason);

 private:
  bool body_markup_ = false;
  std::map<uint, std::function<void()>> on_click_;
};

}  // namespace reminders::qt
