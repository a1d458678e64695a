/*
 * Draws and drives a month calendar: a title strip with four navigation buttons, a row of day
 * names, and a six-week grid of day numbers that starts on a Sunday. After construction, date_ is
 * changed only through SetDate, which repaints, tells a screen reader and emits DateChanged.
 * Clicks and keys emit NumberClick and DayTaken on top of that. FirstShownDay, GridRect and
 * DayRect turn date_ into cell rectangles, and both painting and mouse hit-testing use them, so
 * what is drawn and what is clicked always agree. Painting asks the skin first and falls back to
 * the palette.
 */
#include "controls/MonthCalendar.h"

#include <QLocale>
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "controls/AccessibleControls.h"
#include "controls/OwnedBy.h"
#include "controls/SkinName.h"
#include "skin/qt/SkinStyle.h"

namespace {

// Heights in pixels of the title strip and the day-name row; the grid gets all the height below
// them.
constexpr int kTitleHeight = 22;
constexpr int kDayNamesHeight = 16;
// Six rows hold any month: a 31-day month that starts on a Saturday fills one day of the first
// row, four full rows and two days of the sixth. Six rows of 7 days match kShownDays of 42.
constexpr int kWeeks = 6;

// The keyboard's mark on the selected day, the dotted frame every focused
// control shows.
void DrawDottedFrame(QPainter& painter, const QRect& rect, const QColor& colour) {
  painter.save();
  painter.setPen(QPen(colour, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  // With a 1-pixel pen, a QRect outline reaches one pixel past its right and bottom edges, so
  // shrinking it keeps the frame inside `rect`.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

}  // namespace

TskMonthCalendar::TskMonthCalendar(QWidget* parent) : QWidget(parent), date_(QDate::currentDate()) {
  InstallAccessibleControls();
  SetSkinDataName(this, "monthcalendar");
  setAttribute(Qt::WA_Hover);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Calendar"));
  // The last argument is the number of months one click moves, so -12 and 12 step a whole year.
  prev_year_ = AddNavigationButton("btnPrevYear", QStringLiteral("«"), QStringLiteral("Previous year"), -12);
  prev_month_ = AddNavigationButton("btnPrevMonth", QStringLiteral("‹"), QStringLiteral("Previous month"), -1);
  next_month_ = AddNavigationButton("btnNextMonth", QStringLiteral("›"), QStringLiteral("Next month"), 1);
  next_year_ = AddNavigationButton("btnNextYear", QStringLiteral("»"), QStringLiteral("Next year"), 12);
  resize(200, 150);
}

QToolButton* TskMonthCalendar::AddNavigationButton(const char* name, const QString& text, const QString& spoken,
                                                   int months) {
  auto* button = OwnedBy<QToolButton>(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setAccessibleName(spoken);
  button->setToolTip(spoken);
  button->setAutoRaise(true);
  // Without focus the buttons leave the keyboard focus on the calendar, so the arrow keys and the
  // dotted frame stay with the days.
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  // QDate::addMonths keeps the day and lowers it to the last day of a
  // shorter month, which is what the buttons promise.
  connect(button, &QToolButton::clicked, this, [this, months] { SetDate(date_.addMonths(months)); });
  return button;
}

void TskMonthCalendar::SetDate(QDate date) {
  // An invalid result, or the date already shown, changes nothing, so DateChanged fires only on a
  // real change. The signal comes last, so listeners read the new date_.
  if (!date.isValid() || date == date_) return;
  date_ = date;
  update();
  AnnounceDate();
  emit DateChanged();
}

void TskMonthCalendar::AnnounceDate() {
  // Skips the work when no accessibility client listens, or when another control has the focus.
  if (!QAccessible::isActive() || !hasFocus()) return;
  QAccessibleInterface* calendar = QAccessible::queryAccessibleInterface(this);
  QAccessibleInterface* day = calendar ? calendar->focusChild() : nullptr;
  if (!day) return;
  // The day the accessible interface reports as its focused child gets a Selection event and then
  // a Focus event.
  QAccessibleEvent selected(day, QAccessible::Selection);
  QAccessible::updateAccessibility(&selected);
  QAccessibleEvent focused(day, QAccessible::Focus);
  QAccessible::updateAccessibility(&focused);
}

void TskMonthCalendar::SetPlannedDays(std::function<bool(QDate)> planned) {
  planned_ = std::move(planned);
  // Repaints at once, so the bold marks follow the new rule.
  update();
}

void TskMonthCalendar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceNavigationButtons();
}

void TskMonthCalendar::PlaceNavigationButtons() {
  // The buttons are squares 2 pixels lower than the title, leaving a 1-pixel margin. With a width
  // of 200, next_month_ starts at x 159 and next_year_ at x 179, ending 1 pixel short of the edge.
  // This is why they are placed again on every resize.
  const int size = kTitleHeight - 2;
  prev_year_->setGeometry(1, 1, size, size);
  prev_month_->setGeometry(1 + size, 1, size, size);
  next_month_->setGeometry(width() - 1 - 2 * size, 1, size, size);
  next_year_->setGeometry(width() - 1 - size, 1, size, size);
}

QDate TskMonthCalendar::FirstShownDay() const {
  const QDate first(date_.year(), date_.month(), 1);
  // dayOfWeek gives 1 for Monday through 7 for Sunday; % 7 turns Sunday into 0. A month that
  // starts on a Wednesday (3) steps back 3 days, and one that starts on a Sunday stays put.
  return first.addDays(-(first.dayOfWeek() % 7));  // Sunday is day 7
}

QRect TskMonthCalendar::GridRect() const {
  const int top = kTitleHeight + kDayNamesHeight;
  return QRect(0, top, width(), height() - top);
}

QRect TskMonthCalendar::DayRect(QDate day) const {
  const qint64 offset = FirstShownDay().daysTo(day);
  // Days outside the 42 shown get an empty rectangle, which contains no point and so is never hit.
  if (offset < 0 || offset >= kShownDays) return {};
  const QRect grid = GridRect();
  const int column = static_cast<int>(offset % 7);
  const int row = static_cast<int>(offset / 7);
  // Edges come from whole-grid fractions, so the cells fill the grid exactly and differ by at most
  // one pixel. With a width of 200, column 0 spans 0–28 and column 1 spans 28–57.
  const int left = grid.left() + grid.width() * column / 7;
  const int right = grid.left() + grid.width() * (column + 1) / 7;
  const int top = grid.top() + grid.height() * row / kWeeks;
  const int bottom = grid.top() + grid.height() * (row + 1) / kWeeks;
  return QRect(left, top, right - left, bottom - top);
}

void TskMonthCalendar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The C locale gives English month names whatever the system language.
  const QString title = QLocale::c().monthName(date_.month()) + QLatin1Char(' ') + QString::number(date_.year());
  const bool skinned = skin::qt::PaintSkinnedCalendar(*this, painter, title);
  if (!skinned) {
    painter.fillRect(rect(), palette().base());
    painter.fillRect(QRect(0, 0, width(), kTitleHeight), palette().button());
    painter.setPen(palette().buttonText().color());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(0, 0, width(), kTitleHeight), Qt::AlignCenter, title);
  }
  painter.setFont(font());
  painter.setPen(palette().text().color());
  static const char* const kDayNames[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
  for (int column = 0; column < 7; ++column) {
    const QRect cell(width() * column / 7, kTitleHeight, width() / 7, kDayNamesHeight);
    painter.drawText(cell, Qt::AlignCenter, QString::fromLatin1(kDayNames[column]));
  }
  painter.setPen(palette().mid().color());
  painter.drawLine(0, kTitleHeight + kDayNamesHeight - 1, width(), kTitleHeight + kDayNamesHeight - 1);
  const QDate first = FirstShownDay();
  const QDate today = QDate::currentDate();
  QFont bold_days = font();
  bold_days.setBold(true);
  // Days of the neighbouring months that fill the first and last rows are drawn too, in the mid
  // colour.
  for (int offset = 0; offset < kShownDays; ++offset) {
    const QDate day = first.addDays(offset);
    const QRect cell = DayRect(day);
    const bool in_month = day.month() == date_.month();
    const QRect inner = cell.adjusted(1, 1, -1, -1);
    if (day == date_) {
      if (!skin::qt::PaintSkinnedSelection(*this, painter, inner)) painter.fillRect(inner, palette().highlight());
      painter.setPen(palette().highlightedText().color());
    } else {
      painter.setPen(in_month ? palette().text().color() : palette().mid().color());
    }
    // Today's frame is drawn whether or not today is selected, so both marks can show on one day.
    if (day == today) {
      painter.save();
      painter.setPen(QPen(palette().link().color(), 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(inner.adjusted(0, 0, -1, -1));
      painter.restore();
    }
    // The frame takes the pen just set, the highlighted-text colour, so it shows against the
    // selection fill.
    if (day == date_ && hasFocus()) DrawDottedFrame(painter, inner.adjusted(2, 2, -2, -2), painter.pen().color());
    // Days with planned hours read in bold, so the month shows where the
    // plans are without opening each day.
    painter.setFont(Planned(day) ? bold_days : font());
    painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
  }
}

void TskMonthCalendar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint position = event->position().toPoint();
  // A release over the title or the day names leaves the date alone.
  if (!GridRect().contains(position)) return;
  const QDate first = FirstShownDay();
  for (int offset = 0; offset < kShownDays; ++offset) {
    const QDate day = first.addDays(offset);
    if (!DayRect(day).contains(position)) continue;
    // Only the numbers of the shown month are day numbers to click.
    if (day.month() != date_.month()) return;
    // A click on the day already selected still emits NumberClick and DayTaken, though SetDate
    // emits no DateChanged.
    SetDate(day);
    emit NumberClick();
    emit DayTaken();
    return;
  }
}

QDate TskMonthCalendar::DateForKey(const QKeyEvent& key) const {
  const bool control = key.modifiers() & Qt::ControlModifier;
  switch (key.key()) {
    // Moving past the month's edge changes the month, and the grid follows, since FirstShownDay
    // derives from date_. Left from the 1st of March lands on the last day of February.
    case Qt::Key_Left: return date_.addDays(-1);
    case Qt::Key_Right: return date_.addDays(1);
    case Qt::Key_Up: return date_.addDays(-7);
    case Qt::Key_Down: return date_.addDays(7);
    case Qt::Key_PageUp: return date_.addMonths(control ? -12 : -1);
    case Qt::Key_PageDown: return date_.addMonths(control ? 12 : 1);
    case Qt::Key_Home: return QDate(date_.year(), date_.month(), 1);
    case Qt::Key_End: return QDate(date_.year(), date_.month(), date_.daysInMonth());
    default: return {};
  }
}

void TskMonthCalendar::MoveTo(QDate date) {
  SetDate(date);
  emit NumberClick();
}

void TskMonthCalendar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter takes the current day without moving it.
    emit DayTaken();
    return;
  }
  const QDate moved = DateForKey(*event);
  // Other keys go on to QWidget's default handling.
  if (!moved.isValid()) return QWidget::keyPressEvent(event);
  MoveTo(moved);
}

bool TskMonthCalendar::event(QEvent* event) {
  // Ctrl+PageUp/PageDown turn the window's pages elsewhere; here they turn
  // the year.
  if (event->type() == QEvent::ShortcutOverride && DateForKey(*static_cast<QKeyEvent*>(event)).isValid()) {
    // Accepting the override makes Qt deliver the key to keyPressEvent instead of firing a window
    // shortcut. This covers every key DateForKey knows, the arrows included.
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void TskMonthCalendar::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Repaints to show or hide the dotted frame on the selected day.
  update();
  AnnounceDate();
}

void TskMonthCalendar::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void TskMonthCalendar::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  emit MouseEnter();
}

void TskMonthCalendar::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit MouseLeave();
}
