/*
 * Gives the self-drawn controls their screen reader interfaces through one factory that Qt asks
 * for each object. The month calendar shows up as a table whose children are first the widget's
 * own child interfaces and then one cell per shown day. Each cell keeps only its offset from the
 * first shown day, so its date follows the calendar's month. Cells are made on first request,
 * registered with QAccessible, kept by id and deleted with the calendar's interface. The gauge
 * also answers as a value interface, and a keyboard link answers as a link with a press action.
 */
#include "controls/AccessibleControls.h"

#include <QAccessibleWidget>
#include <QLocale>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <array>

#include "controls/Gauge.h"
#include "controls/KeyboardLink.h"
#include "controls/MonthCalendar.h"

namespace {

// One day of the calendar's six weeks: its place in the grid stays, the
// date it shows follows the calendar's month.
class TCalendarDayAccessible : public QAccessibleInterface {
 public:
  // The calendar is held through a QPointer, so isValid turns false once the calendar is
  // destroyed, while the registered cell may still be alive.
  TCalendarDayAccessible(TskMonthCalendar& calendar, int offset) : calendar_(&calendar), offset_(offset) {}

  bool isValid() const override { return !calendar_.isNull(); }
  // A cell has no QObject of its own; its window, place and parent all come through the calendar.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return calendar_->window()->windowHandle(); }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(calendar_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text kind) const override {
    // The name is the whole date in the current locale's long form, so a cell reads the same
    // whichever month is shown.
    if (kind == QAccessible::Name) return QLocale().toString(Day(), QLocale::LongFormat);
    // No state says "today"; the description carries it.
    if (kind == QAccessible::Description && Day() == QDate::currentDate()) return QStringLiteral("Today");
    return {};
  }

  QRect rect() const override {
    // DayRect is in the calendar's own coordinates, and accessibility rects are in screen
    // coordinates, so the top left corner is mapped to global.
    const QRect cell = calendar_->DayRect(Day());
    return QRect(calendar_->mapToGlobal(cell.topLeft()), cell.size());
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    // Only the cell of the calendar's current date is selected, and it reports focus only while
    // the calendar widget has focus.
    state.selected = Day() == calendar_->Date();
    state.focused = state.selected && calendar_->hasFocus();
    return state;
  }

  // For example, offset 3 is the third day after FirstShownDay, whatever month is shown.
  QDate Day() const { return calendar_->FirstShownDay().addDays(offset_); }

 private:
  QPointer<TskMonthCalendar> calendar_;
  int offset_;
};

// Counts and indexes the day cells after the widget's own children, so the child and indexOfChild
// methods must stay in step.
class TCalendarAccessible : public QAccessibleWidget {
 public:
  explicit TCalendarAccessible(TskMonthCalendar& calendar)
      : QAccessibleWidget(&calendar, QAccessible::Table), calendar_(calendar) {}
  ~TCalendarAccessible() override {
    // A zero id means that cell was never asked for and so never registered.
    for (QAccessible::Id id : day_ids_)
      if (id) QAccessible::deleteAccessibleInterface(id);
  }

  // For example, with two widget children, index 2 is the day at offset 0, and an index of 2 +
  // kShownDays or more gives nullptr.
  int childCount() const override { return Buttons() + TskMonthCalendar::kShownDays; }

  QAccessibleInterface* child(int index) const override {
    if (index < Buttons()) return QAccessibleWidget::child(index);
    const int offset = index - Buttons();
    return offset < TskMonthCalendar::kShownDays ? DayCell(offset) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    // Only cells already registered can match; an interface that is not a cell falls through to
    // the widget's children.
    for (int offset = 0; offset < TskMonthCalendar::kShownDays; ++offset)
      if (day_ids_[offset] && QAccessible::accessibleInterface(day_ids_[offset]) == child) return Buttons() + offset;
    return QAccessibleWidget::indexOfChild(child);
  }

  QAccessibleInterface* focusChild() const override {
    // The offset is the days from the first shown day to the selected date; a date outside the
    // shown days gives an offset that DayCell refuses with nullptr.
    return calendar_.hasFocus() ? DayCell(static_cast<int>(calendar_.FirstShownDay().daysTo(calendar_.Date())))
                                : nullptr;
  }

  QAccessibleInterface* DayCell(int offset) const {
    if (offset < 0 || offset >= TskMonthCalendar::kShownDays) return nullptr;
    // Registered once, so that a screen reader meets the same cell again.
    if (!day_ids_[offset])
      day_ids_[offset] = QAccessible::registerAccessibleInterface(new TCalendarDayAccessible(calendar_, offset));
    return QAccessible::accessibleInterface(day_ids_[offset]);
  }

 private:
  int Buttons() const { return QAccessibleWidget::childCount(); }

  TskMonthCalendar& calendar_;
  // Mutable because cells are registered lazily from const methods such as child and focusChild.
  mutable std::array<QAccessible::Id, TskMonthCalendar::kShownDays> day_ids_{};
};

// The value interface is offered through interface_cast, which hands out this object seen as a
// QAccessibleValueInterface.
class TGaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TGaugeAccessible(TskGauge& gauge) : QAccessibleWidget(&gauge, QAccessible::ProgressBar), gauge_(gauge) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? gauge_.DisplayText() : QAccessibleWidget::text(kind);
  }
  // The value is read-only here: setCurrentValue ignores what it is given, and the range is
  // reported as 0 to 100.
  QVariant currentValue() const override { return gauge_.Value(); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 0; }

 private:
  TskGauge& gauge_;
};

class TLinkAccessible : public QAccessibleWidget {
 public:
  TLinkAccessible(QWidget& control, TKeyboardLink& link)
      : QAccessibleWidget(&control, QAccessible::Link), link_(link) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? link_.Name() : QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // An inactive link is reported invisible and offers no action.
    if (!link_.Active()) state.invisible = true;
    return state;
  }
  QStringList actionNames() const override { return link_.Active() ? QStringList{pressAction()} : QStringList{}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) link_.Open();
  }

 private:
  TKeyboardLink& link_;
};

QAccessibleInterface* AccessibleControl(const QString&, QObject* object) {
  // Checked in this order: calendar, gauge, then any widget carrying a keyboard link; nullptr
  // leaves the object to Qt's other factories.
  if (auto* calendar = qobject_cast<TskMonthCalendar*>(object)) return new TCalendarAccessible(*calendar);
  if (auto* gauge = qobject_cast<TskGauge*>(object)) return new TGaugeAccessible(*gauge);
  if (auto* widget = qobject_cast<QWidget*>(object))
    if (TKeyboardLink* link = TKeyboardLink::Of(*widget)) return new TLinkAccessible(*widget, *link);
  return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
  // A function-local static is initialised once, even under concurrent calls, so the factory is
  // installed only on the first call.
  static const bool installed = [] {
    QAccessible::installFactory(AccessibleControl);
    return true;
  }();
  (void)installed;
}
