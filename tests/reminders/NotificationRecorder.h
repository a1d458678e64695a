#pragma once
#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

// A stand-in for the desktop's notification service, on a connection of its
// own to the test's session bus: it records each notification and, when a
// test asks, says that the user clicked one.
class TNotificationRecorder : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  struct TShown {
    QString app_name, icon, summary, body;
    QStringList actions;
    QVariantMap hints;
  };

  TNotificationRecorder();
  ~TNotificationRecorder() override;

  const std::vector<TShown>& Shown() const { return shown_; }
  // The user clicks notification `index` (its default action).
  void Click(size_t index);

 public slots:
  QStringList GetCapabilities();
  uint Notify(const QString& app_name, uint replaces_id, const QString& app_icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int expire_timeout);
  void CloseNotification(uint id);

 private:
  QDBusConnection bus_;
  std::vector<TShown> shown_;
};
